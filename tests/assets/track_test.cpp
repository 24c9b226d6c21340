// The music track: long enough for the show, clean, ending in a fade, and arranged so that
// what the show does at a moment is heard at that moment.
#include "decoded_track.h"
#include "picture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

class TrackTest : public testing::Test {
protected:
    static void SetUpTestSuite() {
        track = std::make_unique<DecodedTrack>(
            DecodedTrack::decode(dataPath("Belkorin-Techno-1k-tempo-116-minus 6.mp3")));
    }
    static void TearDownTestSuite() { track.reset(); }
    static std::unique_ptr<DecodedTrack> track;
};

std::unique_ptr<DecodedTrack> TrackTest::track;

TEST_F(TrackTest, IsStereoAt44100HzAndOutlastsTheTimedShow) {
    EXPECT_EQ(track->rate, 44100);
    EXPECT_EQ(track->channels, 2);
    // The last window opens at 361 s; the track runs on past the six minutes and a quarter.
    EXPECT_GE(track->seconds(), 375.0);
}

TEST_F(TrackTest, NeverReachesFullScale) { EXPECT_LT(track->peak(), 0.99); }

TEST_F(TrackTest, EndsWithAFadeNotACut) {
    const double end = track->seconds();
    // Falling step by step over the last quarter minute...
    for (double t = end - 16.0; t < end - 2.0; t += 2.0)
        EXPECT_LT(track->loudnessDb(t + 2.0, t + 4.0), track->loudnessDb(t, t + 2.0) - 2.0) << "at " << t << " s";
    // ...to next to nothing.
    EXPECT_LT(track->loudnessDb(end - 2.0, end), track->loudnessDb(280.0, 340.0) - 45.0);
}

struct LoudnessStep {
    const char* what;
    double quietFrom, quietTo, loudFrom, loudTo;
    double atLeastDb;
};

// Stretches of show time, each pair with the one that must be louder by a margin.
const LoudnessStep kArrangement[] = {
    {"intro under the slides, then the groove", 5.0, 36.0, 50.0, 108.0, 8.0},
    {"breakdown: first swell up", 111.5, 112.5, 115.5, 117.0, 12.0},
    {"breakdown: first swell down", 120.0, 121.5, 115.5, 117.0, 12.0},
    {"breakdown: second swell up", 120.0, 121.5, 124.5, 126.0, 12.0},
    {"breakdown: second swell down", 128.5, 129.5, 124.5, 126.0, 10.0},
    {"second part, then the lift", 160.0, 180.0, 186.0, 196.0, 1.0},
    {"soft bodies, after the lift", 244.0, 258.0, 186.0, 240.0, 4.0},
    {"soft bodies, before the final stretch", 244.0, 258.0, 276.0, 340.0, 4.0},
};

TEST_F(TrackTest, LoudnessFollowsTheShowsSections) {
    for (const LoudnessStep& step : kArrangement) {
        const double quiet = track->loudnessDb(step.quietFrom, step.quietTo);
        const double loud = track->loudnessDb(step.loudFrom, step.loudTo);
        EXPECT_GE(loud - quiet, step.atLeastDb) << step.what << ": " << quiet << " dB, then " << loud << " dB";
    }
}

TEST_F(TrackTest, HitsLandOnTheFieldsSpeedJumps) {
    for (double hit : {45.0, 46.0, 47.0, 48.0}) {
        const double before = track->loudnessDb(hit - 0.25, hit - 0.05);
        const double at = track->loudnessDb(hit, hit + 0.1);
        EXPECT_GE(at - before, 4.0) << "hit at " << hit << " s";
    }
}

TEST_F(TrackTest, EveryGreetingWindowOpensOnAnAccent) {
    // The groove's own treble level: the median of tenth-second slices before the greetings.
    std::vector<double> slices;
    for (double t = 186.0; t < 198.0; t += 0.1) slices.push_back(track->trebleDb(t, t + 0.1));
    std::nth_element(slices.begin(), slices.begin() + slices.size() / 2, slices.end());
    const double groove = slices[slices.size() / 2];
    for (double opening : {199.429352, 201.762665, 203.129700, 204.496246, 205.846344, 207.229736, 208.663269,
                           209.996582, 211.396698, 212.796906, 214.130493, 215.530426, 216.897186, 218.297394,
                           219.647552, 221.047668, 222.414246, 223.814484, 224.914246, 226.314484, 229.165009}) {
        EXPECT_GE(track->trebleDb(opening, opening + 0.1) - groove, 4.0) << "greeting at " << opening << " s";
    }
}

}  // namespace

// The decayed-peak envelope of the band levels.
#include "audio/spectrum_envelope.h"
#include <gtest/gtest.h>
#include <cmath>
#include <vector>

namespace {
constexpr int bands = 64;
// Larger than bands, so a write past the band count lands in real entries where a test can see it.
constexpr int stored = 128;

struct Envelope {
    std::vector<float> smoothed = std::vector<float>(stored, 0.0f);
    // The envelope is updated in place: smoothed is both the held state and the result, so each
    // call is one frame and raw needs at least bands entries.
    void frame(const std::vector<float>& raw) { followSpectrumPeaks(smoothed.data(), raw.data(), bands); }
};

std::vector<float> uniform(float level) { return std::vector<float>(stored, level); }
}  // namespace

TEST(SpectrumEnvelope, RiseShowsAtOnceAndFallReleasesFivePercentAFrame) {
    const float level = 12.5f;
    Envelope e;
    e.frame(uniform(level));
    EXPECT_EQ(e.smoothed[0], level);
    e.frame(uniform(0));
    EXPECT_EQ(e.smoothed[0], level * 0.95f);
    // Starts at 1 because one release frame has already run: 60 in all leave 0.95^60, about 0.046,
    // so 12.5 falls to about 0.58.
    for (int i = 1; i < 60; ++i) e.frame(uniform(0));
    EXPECT_NEAR(e.smoothed[0], std::pow(0.95, 60) * level, 1e-5 * level);
    EXPECT_NEAR(e.smoothed[0] / level, 0.046f, 0.0005f);
}

TEST(SpectrumEnvelope, EachBandFollowsItsOwnLevel) {
    struct Case {
        const char* name;
        float held, raw, expected;
    };
    // Each result is the larger of raw and held x 0.95: with 4.0 held the decayed value is 3.8, so
    // a raw of 3.9 wins though it is below what was held.
    const Case cases[] = {
        {"higher raw replaces", 4.0f, 5.0f, 5.0f},
        {"lower raw lets it decay", 4.0f, 1.0f, 4.0f * 0.95f},
        {"raw equal to the decayed value keeps it", 4.0f, 4.0f * 0.95f, 4.0f * 0.95f},
        {"raw between held and decayed replaces", 4.0f, 3.9f, 3.9f},
        {"silence stays silent", 0.0f, 0.0f, 0.0f},
    };
    Envelope e;
    std::vector<float> raw(stored, 0.0f);
    for (int i = 0; i < 5; ++i) {
        e.smoothed[i] = cases[i].held;
        raw[i] = cases[i].raw;
    }
    e.frame(raw);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(e.smoothed[i], cases[i].expected) << cases[i].name;
}

TEST(SpectrumEnvelope, LeavesEntriesPastTheBandCountAlone) {
    Envelope e;
    e.smoothed = uniform(3.0f);
    e.frame(uniform(9.0f));
    EXPECT_EQ(e.smoothed[bands - 1], 9.0f);
    for (int i = bands; i < stored; ++i) EXPECT_EQ(e.smoothed[i], 3.0f) << "entry " << i;
}

TEST(SpectrumEnvelope, CountsFramesNotSeconds) {
    // A soft-body window skips the update for 25.5 s: the held levels wait, and the first frame
    // after the window decays them by one step only.
    Envelope e;
    e.frame(uniform(8.0f));
    // A copy, since the next frame overwrites smoothed in place.
    const std::vector<float> beforeWindow = e.smoothed;
    e.frame(uniform(0));
    for (int i = 0; i < bands; ++i) EXPECT_EQ(e.smoothed[i], beforeWindow[i] * 0.95f);
}

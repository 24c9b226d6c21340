// The sound player: loading, where the play position comes from, and the spectrum of what
// plays, with SDL's dummy audio driver and with no audio device at all.
#include "ofClock.h"
#include "ofDataPath.h"
#include "ofLog.h"
#include "ofSoundPlayer.h"
#include "internal/ofSoundPosition.h"
#include "internal/ofSpectrum.h"
#include <SDL.h>
#include <gtest/gtest.h>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {
const std::string fixtures = SHOW_TEST_FIXTURES "/sound/";
const std::string sineTrack = fixtures + "sine-1k-half-scale.mp3";  // 1.5 s, 1 kHz, mono
constexpr int sampleRate = 44100;
constexpr int bandCount = 64;
constexpr int sineBand = 9;  // 1 kHz

void useAudioDriver(const char* name) { setenv("SDL_AUDIODRIVER", name, 1); }

std::vector<float> spectrumNow() {
    ofSoundUpdate();
    const float* levels = ofSoundGetSpectrum(bandCount);
    return std::vector<float>(levels, levels + bandCount);
}

bool allZero(const std::vector<float>& levels) {
    return std::all_of(levels.begin(), levels.end(), [](float v) { return v == 0.0f; });
}

// A tenth of a second of show passes under a virtual clock, with nothing left to chance: a
// track that played would be 100 ms in and sounding. The clock goes back to real time after.
class TenthOfASecond {
public:
    TenthOfASecond() {
        ofClockUseVirtualTime(1.0 / 60);
        ofClockBeginFrame();
    }
    void pass() {
        for (int i = 0; i < 6; ++i) ofClockBeginFrame();
    }
    ~TenthOfASecond() { ofClockUseRealTime(); }
};
}  // namespace

TEST(SoundPlayer, LoadsThroughTheDataRoot) {
    useAudioDriver("none-here");
    ofSetDataPathRoot(fixtures);
    ofSoundPlayer player;
    EXPECT_TRUE(player.load("sine-1k-half-scale.mp3", false));
    ofSetDataPathRoot("");
    EXPECT_TRUE(player.isLoaded());
    EXPECT_FALSE(player.isPlaying());
    EXPECT_EQ(player.getPositionMS(), 0.0f);
}

// However silent the log, a track that cannot play says which file and why, in one line.
TEST(SoundPlayer, UnusableTrackGivesSilenceAndOneLineSayingWhy) {
    useAudioDriver("dummy");
    ofSetLogLevel(OF_LOG_SILENT);
    const struct {
        const char* name;
        const char* reason;
    } cases[] = {
        {"missing.mp3", "No such file or directory"},
        {"empty.mp3", "the file is empty"},
        {"not-an-mp3.mp3", "no MP3 audio in it"},
        {"random-bytes.mp3", "no MP3 audio in it"},
        {"frames-then-garbage.mp3",
         "its audio breaks off at 0.45 s (Failed to find valid MPEG data within limit on resync. (code 28))"},
        {"cut-short.mp3", "it is cut short: its audio ends at 0.65 s of the 1.50 s its Info tag gives"},
    };
    for (const auto& c : cases) {
        testing::internal::CaptureStderr();
        TenthOfASecond time;
        ofSoundPlayer player;
        EXPECT_TRUE(player.load(sineTrack));
        EXPECT_FALSE(player.load(fixtures + c.name, false)) << c.name;
        EXPECT_FALSE(player.isLoaded()) << c.name;
        player.play();
        time.pass();
        EXPECT_FALSE(player.isPlaying()) << c.name;
        EXPECT_EQ(player.getPositionMS(), 0.0f) << c.name;
        EXPECT_TRUE(allZero(spectrumNow())) << c.name;
        EXPECT_EQ(testing::internal::GetCapturedStderr(), "ofSoundPlayer: cannot use \"" + fixtures + c.name + "\": " +
                                                              c.reason + "; the player stays silent\n");
    }
    ofSetLogLevel(OF_LOG_NOTICE);
}

TEST(SoundPlayer, LoadInTwoStepsKeepsTheOldTrackUntilItFinishesAndEndsAsLoadDoes) {
    useAudioDriver("none-here");
    ofSetLogLevel(OF_LOG_SILENT);
    struct Case {
        std::string root, path;
        bool loads;
    } cases[] = {
        {fixtures, "sine-1k-half-scale.mp3", true},  // through the data root
        {"", fixtures + "missing.mp3", false},
        {"", fixtures + "frames-then-garbage.mp3", false},
    };
    for (const Case& c : cases) {
        ofSoundPlayer player;
        ASSERT_TRUE(player.load(sineTrack));
        ofSetDataPathRoot(c.root);
        player.beginLoad(c.path);
        EXPECT_TRUE(player.isLoaded()) << c.path;
        EXPECT_EQ(player.finishLoad(), c.loads) << c.path;
        ofSetDataPathRoot("");
        EXPECT_EQ(player.isLoaded(), c.loads) << c.path;
        EXPECT_EQ(player.finishLoad(), c.loads) << c.path;  // nothing more to finish
    }
    ofSetLogLevel(OF_LOG_NOTICE);
}

TEST(SoundPlayer, LooksForADeviceWithoutAWordWhenTheLogIsSilent) {
    // ALSA complains on stderr when it finds no sound card, as on a machine without sound.
    unsetenv("SDL_AUDIODRIVER");
    ofSetLogLevel(OF_LOG_SILENT);
    testing::internal::CaptureStderr();
    {
        ofSoundPlayer player;
        EXPECT_TRUE(player.load(sineTrack));
    }
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ofSetLogLevel(OF_LOG_NOTICE);
}

TEST(SoundPlayer, SpectrumIsZeroBeforeAnythingPlays) {
    useAudioDriver("dummy");
    TenthOfASecond time;
    ofSoundPlayer player;
    ASSERT_TRUE(player.load(sineTrack));
    time.pass();
    EXPECT_TRUE(allZero(spectrumNow()));
}

// With SDL's dummy driver a device opens but keeps its own, slightly fast time; with no
// driver none opens. Either way the position is the clock's time since play(), read between
// two readings of the clock (to a frame), so well within one audio buffer.
class SoundPositionFollowsClock : public testing::TestWithParam<const char*> {};

TEST_P(SoundPositionFollowsClock, WithinOneAudioBuffer) {
    useAudioDriver(GetParam());
    ofSoundPlayer player;
    ASSERT_TRUE(player.load(sineTrack));
    const bool deviceOpen = SDL_WasInit(SDL_INIT_AUDIO) != 0;
    EXPECT_EQ(deviceOpen, std::string(GetParam()) == "dummy");

    const double oneFrameMs = 1000.0 / sampleRate;
    const double playCalled = ofGetElapsedTimed();
    player.play();
    const double playReturned = ofGetElapsedTimed();
    for (int i = 0; i < 6; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(70));
        const double before = ofGetElapsedTimed();
        const double position = player.getPositionMS();
        const double after = ofGetElapsedTimed();
        EXPECT_GE(position, (before - playReturned) * 1000 - oneFrameMs) << "after " << (i + 1) * 70 << " ms";
        EXPECT_LE(position, (after - playCalled) * 1000 + oneFrameMs) << "after " << (i + 1) * 70 << " ms";
        EXPECT_TRUE(player.isPlaying());
    }
}

INSTANTIATE_TEST_SUITE_P(DummyDeviceAndNoDevice, SoundPositionFollowsClock, testing::Values("dummy", "none-here"));

TEST(SoundPosition, FromTheClock) {
    EXPECT_EQ(ofSoundFramesFromClock(2.0, 2.5, sampleRate), 22050);
    EXPECT_EQ(ofSoundFramesFromClock(0.0, 1.0 / 60, sampleRate), 735);
    EXPECT_EQ(ofSoundFramesFromClock(3.0, 2.0, sampleRate), 0);
}

TEST(SoundPosition, PlayedByARealDeviceStaysWithinWhatItWasHanded) {
    struct Case {
        const char* name;
        int64_t handedOver;
        int queued;
        double sinceCallback;
        int64_t played;
    };
    const Case cases[] = {
        {"before the first callback", 0, 0, 5.0, 0},
        {"as the first buffer starts", 1024, 0, 0.0, 0},
        {"10 ms into a buffer", 10240, 0, 0.01, 9216 + 441},
        {"a late callback never runs past the buffer", 10240, 0, 1.0, 10240},
        {"a clock read before the callback's", 10240, 0, -0.002, 9216},
        {"half a buffer still queued: the previous one plays", 10240, 512, 0.0, 9216 - 512},
        {"half a buffer still queued, 10 ms on", 10240, 512, 0.01, 9216 - 512 + 441},
        {"half a buffer still queued, a late callback: where the next would start", 10240, 512, 1.0, 10240 - 512},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ofSoundFramesPlayedByDevice(c.handedOver, 1024, c.queued, c.sinceCallback, sampleRate), c.played)
            << c.name;
}

// Under a virtual clock the position, and so the spectrum, depend on the frames begun and on
// nothing else. It runs in a child process, so the players and the clock it leaves behind stay
// out of the other tests.
namespace {
int failures = 0;
void check(bool ok, const char* what) {
    if (ok) return;
    std::fprintf(stderr, "failed: %s\n", what);
    ++failures;
}

void beginFrames(int n) {
    for (int i = 0; i < n; ++i) ofClockBeginFrame();
}

int runUnderVirtualClock() {
    useAudioDriver("dummy");
    ofClockUseVirtualTime(1.0 / 60);
    ofClockBeginFrame();  // the first frame begins at 0
    ofSoundPlayer player;
    check(player.load(sineTrack), "loads");
    player.play();
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
    check(player.getPositionMS() == 0.0f, "real time passing does not move the position");

    beginFrames(30);
    check(player.getPositionMS() == 500.0f, "30 frames at 60 fps are 500 ms");
    const std::vector<float> first = spectrumNow();
    const auto loudest = std::max_element(first.begin(), first.end()) - first.begin();
    check(loudest == sineBand, "the 1 kHz band is the loudest");
    // Half scale over bins 44 to 49: a mean magnitude near 1 / 6.
    check(std::abs(first[sineBand] - 20 * std::log10(1 + 1.0 / 6)) < 0.3, "the 1 kHz band's level");

    player.play();  // from the beginning again
    beginFrames(30);
    check(spectrumNow() == first, "the same play position gives the same spectrum");

    player.setPositionMS(1000);
    check(player.getPositionMS() == 1000.0f, "a seek moves the position at once");
    beginFrames(15);
    check(player.getPositionMS() == 1250.0f, "and the position runs on from there");
    player.setPositionMS(500);
    check(spectrumNow() == first, "a seek back gives that position's spectrum");

    ofSoundPlayer second;
    check(second.load(sineTrack), "loads a second player");
    player.play();
    second.play();
    beginFrames(30);
    const std::vector<float> mixed = spectrumNow();
    const double mixedMean = std::pow(10, mixed[sineBand] / 20) - 1;
    const double singleMean = std::pow(10, first[sineBand] / 20) - 1;
    check(std::abs(mixedMean - 2 * singleMean) < 1e-3 * singleMean, "two players are mixed");

    beginFrames(61);  // 1.5167 s: past the end of the 1.5 s track
    check(player.isPlaying() == false, "ends after its length");
    check(allZero(spectrumNow()), "silence after the end");
    check(player.getPositionMS() == 1500.0f, "the position stays at the end");
    return failures;
}
}  // namespace

TEST(SoundPlayerDeathTest, UnderAVirtualClockFollowsFramesOnly) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(runUnderVirtualClock()), testing::ExitedWithCode(0), "");
}

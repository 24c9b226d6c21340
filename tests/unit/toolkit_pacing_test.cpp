#include "internal/ofFrameLimiter.h"
#include <gtest/gtest.h>
#include <cmath>
#include <map>
#include <vector>

namespace {
struct PacingCase {
    const char* name;
    int swapInterval;
    int refreshRateHz;
    double targetFps;
    bool limiterWaits;
    double wakeEarly;
};

TEST(FramePacing, TheVerticalBlankPacesUnlessTheDisplayIsFaster) {
    const PacingCase cases[] = {
        {"no vertical sync", 0, 60, 60, true, 0},
        {"no vertical sync, display unknown", 0, 0, 60, true, 0},
        {"no vertical sync on a fast display", 0, 144, 60, true, 0},
        {"60 Hz", 1, 60, 60, false, 0},
        {"60 Hz, adaptive", -1, 60, 60, false, 0},
        {"59.94 Hz reported as 59", 1, 59, 60, false, 0},
        {"50 Hz", 1, 50, 60, false, 0},
        {"62 Hz is about the target", 1, 62, 60, false, 0},
        {"rate unknown", 1, 0, 60, false, 0},
        {"75 Hz", 1, 75, 60, true, 1.0 / 150},
        {"120 Hz", 1, 120, 60, true, 1.0 / 240},
        {"144 Hz", 1, 144, 60, true, 1.0 / 288},
        {"144 Hz, adaptive", -1, 144, 60, true, 1.0 / 288},
        {"no cap", 0, 60, 0, false, 0},
    };
    for (const PacingCase& c : cases) {
        const ofFramePacing pacing = ofChooseFramePacing(c.swapInterval, c.refreshRateHz, c.targetFps);
        EXPECT_EQ(pacing.limiterWaits, c.limiterWaits) << c.name;
        EXPECT_DOUBLE_EQ(pacing.wakeEarly, c.wakeEarly) << c.name;
    }
}

// A display whose buffer swap waits for the next vertical blank, driven by the main loop's
// pacing: each frame waits as the pacing says, takes `work` seconds (plus a little jitter of
// the sleep), then its swap returns at the next blank. Returns how many blanks each frame
// stayed on the screen.
std::vector<int> blanksPerFrame(const ofFramePacing& pacing, double refreshHz, double work, int frames) {
    ofFrameLimiter limiter;
    limiter.setFrameRate(60);
    const double blank = 1 / refreshHz;
    double now = 0;
    long shownAt = -1;
    std::vector<int> lengths;
    for (int i = 0; i < frames; ++i) {
        const double jitter = (i % 7) * 0.0002;
        double start = now;
        if (pacing.limiterWaits) start = std::max(now, limiter.nextFrameStart(now) - pacing.wakeEarly) + jitter;
        const long presentedAt = static_cast<long>(std::ceil((start + work) / blank));
        if (shownAt >= 0) lengths.push_back(static_cast<int>(presentedAt - shownAt));
        shownAt = presentedAt;
        now = presentedAt * blank;
    }
    return lengths;
}

std::map<int, int> histogram(const std::vector<int>& lengths) {
    std::map<int, int> counts;
    for (int n : lengths) ++counts[n];
    return counts;
}

TEST(FramePacing, A60HzDisplayShowsEveryFrameOnce) {
    // A display a little faster or slower than 60 Hz, reported as 60: the limiter on its own
    // clock would now and then wait past a blank and show the previous frame twice.
    for (double refresh : {59.94, 60.0, 60.05}) {
        const auto counts = histogram(blanksPerFrame(ofChooseFramePacing(1, 60, 60), refresh, 0.008, 3000));
        EXPECT_EQ(counts, (std::map<int, int>{{1, 2999}})) << refresh << " Hz";
    }
    auto fighting = histogram(blanksPerFrame({true, 0}, 60.05, 0.008, 3000));
    EXPECT_GT(fighting[2], 0) << "the fixture no longer shows what a limiter beside the blank does";
}

TEST(FramePacing, A120HzDisplayShowsEveryFrameForTwoBlanks) {
    // The deadlines fall on blanks; waking half a refresh early keeps a frame finishing just
    // after its deadline from slipping to the blank after.
    const auto counts = histogram(blanksPerFrame(ofChooseFramePacing(1, 120, 60), 120, 0.008, 3000));
    EXPECT_EQ(counts, (std::map<int, int>{{2, 2999}}));
    auto onTheDeadline = histogram(blanksPerFrame({true, 0}, 120, 0.008, 3000));
    EXPECT_GT(onTheDeadline[3], 0) << "the fixture no longer shows frames slipping past their blank";
}

TEST(FramePacing, A144HzDisplayIsCappedAt60) {
    const std::vector<int> lengths = blanksPerFrame(ofChooseFramePacing(1, 144, 60), 144, 0.004, 3000);
    const auto counts = histogram(lengths);
    // 144 / 60 = 2.4 blanks a frame: two or three, 60 frames per second on average.
    EXPECT_EQ(counts.size(), 2u);
    EXPECT_GT(counts.at(2), 0);
    EXPECT_GT(counts.at(3), 0);
    long blanks = 0;
    for (int n : lengths) blanks += n;
    EXPECT_NEAR(144.0 * lengths.size() / blanks, 60, 0.1);
}
}  // namespace

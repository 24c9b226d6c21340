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
    bool swapsWait;
    bool limiterWaits;
    double wakeEarly;
};

TEST(FramePacing, TheVerticalBlankPacesUnlessTheDisplayIsFasterOrItsSwapsDoNotWait) {
    const PacingCase cases[] = {
        {"no vertical sync", 0, 60, 60, true, true, 0},
        {"no vertical sync, display unknown", 0, 0, 60, true, true, 0},
        {"no vertical sync on a fast display", 0, 144, 60, true, true, 0},
        {"60 Hz", 1, 60, 60, true, false, 0},
        {"60 Hz, adaptive", -1, 60, 60, true, false, 0},
        {"59.94 Hz reported as 59", 1, 59, 60, true, false, 0},
        {"50 Hz", 1, 50, 60, true, false, 0},
        {"62 Hz is about the target", 1, 62, 60, true, false, 0},
        {"rate unknown", 1, 0, 60, true, false, 0},
        {"75 Hz", 1, 75, 60, true, true, 1.0 / 150},
        {"120 Hz", 1, 120, 60, true, true, 1.0 / 240},
        {"144 Hz", 1, 144, 60, true, true, 1.0 / 288},
        {"144 Hz, adaptive", -1, 144, 60, true, true, 1.0 / 288},
        {"no cap", 0, 60, 0, true, false, 0},
        // Granted but not honoured: the frames came faster than the display refreshes.
        {"60 Hz, swaps seen not to wait", 1, 60, 60, false, true, 0},
        {"rate unknown, swaps seen not to wait", 1, 0, 60, false, true, 0},
        {"adaptive, swaps seen not to wait", -1, 60, 60, false, true, 0},
        {"144 Hz, swaps seen not to wait", 1, 144, 60, false, true, 0},
    };
    for (const PacingCase& c : cases) {
        const ofFramePacing pacing = ofChooseFramePacing(c.swapInterval, c.refreshRateHz, c.targetFps, c.swapsWait);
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
        const auto counts = histogram(blanksPerFrame(ofChooseFramePacing(1, 60, 60, true), refresh, 0.008, 3000));
        EXPECT_EQ(counts, (std::map<int, int>{{1, 2999}})) << refresh << " Hz";
    }
    auto fighting = histogram(blanksPerFrame({true, 0}, 60.05, 0.008, 3000));
    EXPECT_GT(fighting[2], 0) << "the fixture no longer shows what a limiter beside the blank does";
}

TEST(FramePacing, A120HzDisplayShowsEveryFrameForTwoBlanks) {
    // The deadlines fall on blanks; waking half a refresh early keeps a frame finishing just
    // after its deadline from slipping to the blank after.
    const auto counts = histogram(blanksPerFrame(ofChooseFramePacing(1, 120, 60, true), 120, 0.008, 3000));
    EXPECT_EQ(counts, (std::map<int, int>{{2, 2999}}));
    auto onTheDeadline = histogram(blanksPerFrame({true, 0}, 120, 0.008, 3000));
    EXPECT_GT(onTheDeadline[3], 0) << "the fixture no longer shows frames slipping past their blank";
}

TEST(FramePacing, A144HzDisplayIsCappedAt60) {
    const std::vector<int> lengths = blanksPerFrame(ofChooseFramePacing(1, 144, 60, true), 144, 0.004, 3000);
    const auto counts = histogram(lengths);
    // 144 / 60 = 2.4 blanks a frame: two or three, 60 frames per second on average.
    EXPECT_EQ(counts.size(), 2u);
    EXPECT_GT(counts.at(2), 0);
    EXPECT_GT(counts.at(3), 0);
    long blanks = 0;
    for (int n : lengths) blanks += n;
    EXPECT_NEAR(144.0 * lengths.size() / blanks, 60, 0.1);
}
// The main loop on a simulated display, its swap watch included: each frame waits as the
// pacing says, takes `work` seconds (and `lateWork` every 15th frame), then is swapped: on the
// next blank where the display honours the swap interval (at once where a frame is late on
// adaptive sync), at once where it does not. Gives the frames' real intervals and whether the
// watch still takes the swaps for waiting ones.
struct SimulatedDisplay {
    int swapInterval;
    double refreshHz;
    int reportedHz;
    bool honoursInterval;
    int coveredFrom = -1, coveredTo = -1;  // frames swapped at once although it honours it
};

struct LoopRun {
    std::vector<double> intervals;
    bool swapsSeenWaiting = true;
    bool swapsEverSeenNotWaiting = false;
};

LoopRun runLoop(const SimulatedDisplay& display, double work, double lateWork, int frames) {
    ofFrameLimiter limiter;
    limiter.setFrameRate(60);
    ofSwapWatch watch;
    const double blank = 1 / display.refreshHz;
    double now = 0, shownAt = -1;
    LoopRun run;
    for (int i = 0; i < frames; ++i) {
        const ofFramePacing pacing = ofChooseFramePacing(display.swapInterval, display.reportedHz, 60, watch.swapsWait());
        double start = now;
        if (pacing.limiterWaits) start = std::max(now, limiter.nextFrameStart(now) - pacing.wakeEarly);
        const double done = start + (i % 15 == 14 ? lateWork : work);
        double swapped = done;
        const bool covered = i >= display.coveredFrom && i < display.coveredTo;
        if (display.honoursInterval && !covered) {
            const double nextBlank = std::ceil(done / blank) * blank;
            const bool missedOne = shownAt >= 0 && nextBlank - shownAt > blank * 1.5;
            swapped = display.swapInterval < 0 && missedOne ? done : nextBlank;
        }
        if (shownAt >= 0) run.intervals.push_back(swapped - shownAt);
        shownAt = swapped;
        now = swapped;
        watch.frameShown(done, now, display.reportedHz);
        if (!watch.swapsWait()) run.swapsEverSeenNotWaiting = true;
    }
    run.swapsSeenWaiting = watch.swapsWait();
    return run;
}

double framesPerSecond(const std::vector<double>& intervals, int lastFrames) {
    double total = 0;
    for (size_t i = intervals.size() - lastFrames; i < intervals.size(); ++i) total += intervals[i];
    return lastFrames / total;
}

TEST(FramePacing, SwapsGrantedButNotHonouredAreCappedAt60) {
    const SimulatedDisplay displays[] = {
        {1, 60, 60, false},      // a "vsync off" override
        {-1, 60, 60, false},     // adaptive, overridden
        {1, 59.94, 0, false},    // a remote display: rate unknown
        {1, 144, 144, false},    // capped all along: it is faster than the target
    };
    for (const SimulatedDisplay& d : displays) {
        const LoopRun run = runLoop(d, 0.004, 0.004, 600);
        EXPECT_NEAR(framesPerSecond(run.intervals, 300), 60, 0.5) << d.refreshHz << " Hz";
    }
}

TEST(FramePacing, SwapsThatWaitAreNeverTakenForSwapsThatDoNot) {
    // Late frames every so often, adaptive sync swapping them at once: still the blank paces.
    const SimulatedDisplay displays[] = {
        {1, 60, 60, true}, {-1, 60, 60, true}, {1, 59.94, 0, true}, {-1, 59.94, 59, true},
        {1, 120, 120, true}, {-1, 144, 144, true},
    };
    for (const SimulatedDisplay& d : displays) {
        const LoopRun run = runLoop(d, 0.008, 0.0245, 3000);
        EXPECT_TRUE(run.swapsSeenWaiting) << d.refreshHz << " Hz, swap interval " << d.swapInterval;
    }
}

// A window covered or unmapped for a second swaps at once, then waits for the blank again:
// the watch, which took the swaps for ones that do not wait, takes them for waiting ones again,
// and the blank paces the frames; none is shown twice as where a limiter on its own clock
// runs beside the blanks (before: for the rest of the show, on a display not exactly at 60 Hz).
TEST(FramePacing, SwapsThatWaitAgainAfterAMomentCoveredAreSeenToWait) {
    // Displays a little slower and a little faster than the limiter's 60 frames per second, as
    // real ones are: their blanks drift against its clock.
    const SimulatedDisplay displays[] = {
        {1, 59.94, 0, true, 600, 660},   {-1, 59.94, 59, true, 600, 660}, {1, 59.94, 60, true, 600, 660},
        {1, 60.05, 60, true, 600, 660},  {-1, 60.05, 60, true, 600, 660}, {1, 60.02, 0, true, 600, 660},
    };
    for (const SimulatedDisplay& d : displays) {
        SCOPED_TRACE(testing::Message() << d.refreshHz << " Hz, swap interval " << d.swapInterval);
        const LoopRun run = runLoop(d, 0.008, 0.008, 4000);
        EXPECT_TRUE(run.swapsEverSeenNotWaiting) << "while covered";
        EXPECT_TRUE(run.swapsSeenWaiting) << "at the end";
        int shownTwice = 0;
        for (size_t i = 1000; i < run.intervals.size(); ++i)
            if (run.intervals[i] > 1.5 / d.refreshHz) ++shownTwice;
        EXPECT_EQ(shownTwice, 0) << "frames shown for two refreshes or more in the last 3000";
    }
}
}  // namespace

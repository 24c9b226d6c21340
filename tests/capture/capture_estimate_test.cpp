// The capture's time left: the work ahead of a plan by the show's frame plans, the costs
// noted per frame as the show reports them, and the estimate.
#include "capture_estimate.h"
#include <gtest/gtest.h>

namespace {
// Passes by phase: soft bodies (none), first reaction-diffusion, smooth-life, second.
CaptureWork work(double first, double life, double second, long fieldFrames, long softBodyFrames, long written) {
    return {{0, first, life, second}, fieldFrames, softBodyFrames, written};
}

// A plan whose show clock starts at `clockStart`, with `runIn` frames before `frames` written.
CapturePlan planOf(double clockStart, int runIn, int frames, int fps) {
    CapturePlan plan;
    plan.fps = fps;
    plan.runInSeconds = static_cast<double>(runIn) / fps;
    plan.startSeconds = clockStart + plan.runInSeconds;
    plan.frameCount = frames;
    return plan;
}

TEST(CaptureWorkAhead, CountsPassesOfEachPhaseFramesOfEachKindAndWrittenFrames) {
    struct Case {
        CapturePlan plan;
        long done;
        CaptureWork ahead;
    };
    // From 240 s at 60 fps: frames up to 242.5 s (151 of them) run 4 passes, then the soft bodies.
    const Case cases[] = {
        {planOf(240, 0, 600, 60), 0, work(0, 0, 604, 151, 449, 600)},
        {planOf(240, 0, 600, 60), 100, work(0, 0, 204, 51, 449, 500)},
        {planOf(240, 300, 300, 60), 0, work(0, 0, 604, 151, 449, 300)},
        {planOf(240, 300, 300, 60), 450, work(0, 0, 0, 0, 150, 150)},
        {planOf(240, 0, 600, 60), 600, work(0, 0, 0, 0, 0, 0)},
        // The whole show at 15 fps, after 150 frames of 4 passes: 22708 passes to 110 s,
        // 646 of smooth-life, 86756 from 131.5 s; 441 soft-body frames.
        {planOf(0, 0, 5700, 15), 150, work(22708, 646, 86756, 5109, 441, 5550)},
    };
    for (const Case& c : cases) {
        const CaptureWork w = captureWorkAhead(c.plan, c.done);
        const std::string at = "from " + std::to_string(c.plan.showClockStart()) + " s, " + std::to_string(c.done) + " done";
        for (int p = 0; p < showPhaseCount; ++p) EXPECT_EQ(w.passes[p], c.ahead.passes[p]) << at << ", phase " << p;
        EXPECT_EQ(w.fieldFrames, c.ahead.fieldFrames) << at;
        EXPECT_EQ(w.softBodyFrames, c.ahead.softBodyFrames) << at;
        EXPECT_EQ(w.writtenFrames, c.ahead.writtenFrames) << at;
    }
}

TEST(CaptureCosts, AFieldFramesUpdateIsItsPassesAndASoftBodyFrameIsPricedWhole) {
    CaptureCosts costs;
    noteFrameCost(costs, {0, false, 200, {0.5, 0.1, 0, 0}, 10});        // run-in
    noteFrameCost(costs, {1, true, 200, {0.4, 0.1, 0.01, 0.02}, 10});   // written
    noteFrameCost(costs, {2, true, 250, {0.001, 0.7, 0.01, 0.02}, 0});  // soft bodies
    EXPECT_EQ(costs.done.passes[phaseIndex(ShowPhase::SecondReactionDiffusion)], 20);
    EXPECT_DOUBLE_EQ(costs.passSeconds[phaseIndex(ShowPhase::SecondReactionDiffusion)], 0.9);
    EXPECT_EQ(costs.done.passes[phaseIndex(ShowPhase::SoftBodies)], 0);
    EXPECT_EQ(costs.done.fieldFrames, 2);
    EXPECT_DOUBLE_EQ(costs.fieldFrameSeconds, 0.2);
    EXPECT_EQ(costs.done.softBodyFrames, 1);
    EXPECT_DOUBLE_EQ(costs.softBodyFrameSeconds, 0.701);
    EXPECT_EQ(costs.done.writtenFrames, 2);
    EXPECT_DOUBLE_EQ(costs.writeSeconds, 0.06);
}

// Passes measured in the second reaction-diffusion phase.
CaptureCosts measured(double passes, double passSeconds, long fieldFrames, double fieldSeconds, long softFrames,
                      double softSeconds, long written, double writeSeconds) {
    CaptureCosts c;
    c.done = work(0, 0, passes, fieldFrames, softFrames, written);
    c.passSeconds[phaseIndex(ShowPhase::SecondReactionDiffusion)] = passSeconds;
    c.fieldFrameSeconds = fieldSeconds;
    c.softBodyFrameSeconds = softSeconds;
    c.writeSeconds = writeSeconds;
    return c;
}

// 600 passes of the first phase and `frames` field frames, all written.
CaptureCosts firstPhaseOnlyAt(double passSeconds, long frames, double frameSeconds, double writeSeconds) {
    CaptureCosts c;
    c.done = work(600, 0, 0, frames, 0, frames);
    c.passSeconds[phaseIndex(ShowPhase::FirstReactionDiffusion)] = passSeconds;
    c.fieldFrameSeconds = frameSeconds;
    c.writeSeconds = writeSeconds;
    return c;
}

TEST(EstimateSecondsLeft, PricesEachKindOfWorkAheadAtItsCostSoFar) {
    struct Case {
        const char* what;
        CaptureWork ahead;
        CaptureCosts costs;
        double seconds;
    };
    const CaptureCosts fieldOnly = measured(100, 10, 10, 1, 0, 0, 10, 0.5);  // 0.1 a pass, 0.1 a frame, 0.05 a write
    CaptureCosts lifeSeen = fieldOnly;  // and 0.3 a smooth-life pass
    lifeSeen.done.passes[phaseIndex(ShowPhase::SmoothLife)] = 10;
    lifeSeen.passSeconds[phaseIndex(ShowPhase::SmoothLife)] = 3;
    CaptureCosts firstPhaseOnly;  // 0.05 a pass, 0.1 a frame
    firstPhaseOnly.done = work(200, 0, 0, 10, 0, 0);
    firstPhaseOnly.passSeconds[phaseIndex(ShowPhase::FirstReactionDiffusion)] = 10;
    firstPhaseOnly.fieldFrameSeconds = 1;
    const Case cases[] = {
        {"passes, frames and writes", work(0, 0, 1000, 20, 0, 20), fieldOnly, 100 + 2 + 1},
        {"a phase's passes priced like all passes until it is seen", work(50, 20, 1000, 20, 0, 0), fieldOnly,
         5 + 2 + 100 + 2},
        {"a phase's passes at their own price once seen", work(0, 20, 1000, 20, 0, 0), lifeSeen, 6 + 100 + 2},
        {"all passes so far price a phase not seen yet", work(10, 0, 100, 2, 0, 0), firstPhaseOnly, 0.5 + 5 + 0.2},
        {"soft-body frames priced like field frames until one is seen", work(0, 0, 0, 0, 30, 30), fieldOnly, 3 + 1.5},
        {"soft-body frames at their own price", work(0, 0, 40, 1, 10, 0), measured(40, 8, 1, 0.5, 2, 3, 0, 0),
         8 + 0.5 + 15},
        {"field frames priced like soft-body frames until one is seen", work(0, 0, 0, 4, 0, 0),
         measured(0, 0, 0, 0, 2, 3, 0, 0), 6},
        {"writes count nothing before the first one", work(0, 0, 100, 10, 0, 10), measured(100, 10, 10, 1, 0, 0, 0, 0),
         11},
        {"nothing ahead", work(0, 0, 0, 0, 0, 0), CaptureCosts{}, 0},
        {"no pass ahead needs no pass price", work(0, 0, 0, 0, 5, 5), measured(0, 0, 0, 0, 1, 2, 1, 0.1), 10.5},
        {"nothing measured yet", work(0, 0, 10, 1, 0, 1), CaptureCosts{}, -1},
        {"passes ahead and none measured", work(10, 0, 0, 1, 0, 1), measured(0, 0, 0, 0, 5, 10, 5, 1), -1},
        // The whole show at 640x360 and 15 fps after 150 frames of 4 passes, at 30 ms a pass,
        // 17 ms a drawing and 5 ms a write: 57 minutes left, where the mean frame so far
        // (0.142 s) gave 13.
        {"the whole show", work(22708, 646, 86756, 5109, 441, 5550), firstPhaseOnlyAt(0.03 * 600, 150, 2.55, 0.75),
         110110 * 0.03 + 5550 * 0.017 + 5550 * 0.005},
    };
    for (const Case& c : cases) EXPECT_NEAR(estimateSecondsLeft(c.ahead, c.costs), c.seconds, 1e-6) << c.what;
}
}  // namespace

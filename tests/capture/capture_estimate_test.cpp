// The capture's time left: the passes each frame runs by the phase table at the capture's
// frame rate, the work ahead of a plan, the costs noted per frame, and the estimate.
#include "capture_estimate.h"
#include <gtest/gtest.h>

namespace {
TEST(FramePasses, FollowThePhaseTableAndTheFramesTicksUpToFour) {
    struct Case {
        double showTime;
        int fps;
        int passes;
    };
    const Case cases[] = {
        {10, 60, 1},      {10, 30, 2},      {10, 15, 4},      {10, 10, 4},  // six ticks count as four
        {45.01, 60, 1},   // the first phase runs the speed of the frame before
        {45.5, 60, 15},   {46.5, 30, 8},    {47.5, 60, 15},   {100, 60, 5},   {100, 15, 20},
        {110, 60, 1},     {120, 60, 1},     {120, 15, 2},     {120, 10, 2},   // half the ticks
        {131.5, 60, 13},  {150, 15, 52},    {200, 60, 10},    {240, 60, 4},   {242.5, 60, 4},
        {250, 60, 0},     {268, 60, 2},     {269, 15, 8},     {271, 60, 2},   {273, 60, 0},
        {275, 60, 2},     {300, 120, 2},    {300, 24, 6},     // 2.5 ticks: three passes
    };
    for (const Case& c : cases) EXPECT_EQ(framePasses(c.showTime, c.fps), c.passes) << c.showTime << " s at " << c.fps;
}

TEST(CaptureWorkAhead, CountsPassesFramesOfEachKindAndWrittenFrames) {
    struct Case {
        CapturePlan plan;
        long done;
        CaptureWork ahead;
    };
    // From 240 s at 60 fps: frames up to 242.5 s (151 of them) run 4 passes, then the soft bodies.
    const Case cases[] = {
        {{240, 0, 600, 60}, 0, {604, 151, 449, 600}},
        {{240, 0, 600, 60}, 100, {204, 51, 449, 500}},
        {{240, 300, 300, 60}, 0, {604, 151, 449, 300}},
        {{240, 300, 300, 60}, 450, {0, 0, 150, 150}},
        {{240, 0, 600, 60}, 600, {0, 0, 0, 0}},
        // The whole show at 15 fps, after 150 frames of 4 passes.
        {{0, 0, 5700, 15}, 150, {110110, 5109, 441, 5550}},
    };
    for (const Case& c : cases) {
        const CaptureWork w = captureWorkAhead(c.plan, c.done);
        const std::string at = "from " + std::to_string(c.plan.clockStart) + " s, " + std::to_string(c.done) + " done";
        EXPECT_EQ(w.passes, c.ahead.passes) << at;
        EXPECT_EQ(w.fieldFrames, c.ahead.fieldFrames) << at;
        EXPECT_EQ(w.softBodyFrames, c.ahead.softBodyFrames) << at;
        EXPECT_EQ(w.writtenFrames, c.ahead.writtenFrames) << at;
    }
}

TEST(CaptureCosts, AFieldFramesUpdateIsItsPassesAndASoftBodyFrameIsPricedWhole) {
    CaptureCosts costs;
    noteFrameCost(costs, {0, false, 200, {0.5, 0.1, 0, 0}}, 60);        // run-in: 10 passes
    noteFrameCost(costs, {1, true, 200, {0.4, 0.1, 0.01, 0.02}}, 60);   // written
    noteFrameCost(costs, {2, true, 250, {0.001, 0.7, 0.01, 0.02}}, 60);  // soft bodies
    EXPECT_EQ(costs.done.passes, 20);
    EXPECT_DOUBLE_EQ(costs.passSeconds, 0.9);
    EXPECT_EQ(costs.done.fieldFrames, 2);
    EXPECT_DOUBLE_EQ(costs.fieldFrameSeconds, 0.2);
    EXPECT_EQ(costs.done.softBodyFrames, 1);
    EXPECT_DOUBLE_EQ(costs.softBodyFrameSeconds, 0.701);
    EXPECT_EQ(costs.done.writtenFrames, 2);
    EXPECT_DOUBLE_EQ(costs.writeSeconds, 0.06);
}

CaptureCosts measured(double passes, double passSeconds, long fieldFrames, double fieldSeconds, long softFrames,
                      double softSeconds, long written, double writeSeconds) {
    CaptureCosts c;
    c.done = {passes, fieldFrames, softFrames, written};
    c.passSeconds = passSeconds;
    c.fieldFrameSeconds = fieldSeconds;
    c.softBodyFrameSeconds = softSeconds;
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
    const Case cases[] = {
        {"passes, frames and writes", {1000, 20, 0, 20}, fieldOnly, 100 + 2 + 1},
        {"soft-body frames priced like field frames until one is seen", {0, 0, 30, 30}, fieldOnly, 3 + 1.5},
        {"soft-body frames at their own price", {40, 1, 10, 0}, measured(40, 8, 1, 0.5, 2, 3, 0, 0), 8 + 0.5 + 15},
        {"field frames priced like soft-body frames until one is seen", {0, 4, 0, 0},
         measured(0, 0, 0, 0, 2, 3, 0, 0), 6},
        {"writes count nothing before the first one", {100, 10, 0, 10}, measured(100, 10, 10, 1, 0, 0, 0, 0), 11},
        {"nothing ahead", {0, 0, 0, 0}, CaptureCosts{}, 0},
        {"no soft-body frame ahead needs no pass price", {0, 0, 5, 5}, measured(0, 0, 0, 0, 1, 2, 1, 0.1), 10.5},
        {"nothing measured yet", {10, 1, 0, 1}, CaptureCosts{}, -1},
        {"passes ahead and none measured", {10, 1, 0, 1}, measured(0, 0, 0, 0, 5, 10, 5, 1), -1},
        // The whole show at 640x360 and 15 fps after 150 frames of 4 passes, at 30 ms a pass,
        // 17 ms a drawing and 5 ms a write: 57 minutes left, where the mean frame so far
        // (0.142 s) gave 13.
        {"the whole show", {110110, 5109, 441, 5550}, measured(600, 18, 150, 2.55, 0, 0, 150, 0.75),
         110110 * 0.03 + 5550 * 0.017 + 5550 * 0.005},
    };
    for (const Case& c : cases) EXPECT_NEAR(estimateSecondsLeft(c.ahead, c.costs), c.seconds, 1e-6) << c.what;
}
}  // namespace

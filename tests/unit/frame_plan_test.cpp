// What one frame does, from the show time, the frame's length and the speed it starts with:
// the passes of each phase, the speed after the frame, and the soft bodies' steps per tick.
#include "frame_plan.h"
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {
TEST(FramePlan, PassesFollowThePhaseTableAndTheFramesTicksUpToFour) {
    struct Case {
        float showTime;
        float frameStep;
        FieldSpeed current;
        int passes;
        FieldSpeed after;
    };
    const FieldSpeed start = startSpeed;
    const Case cases[] = {
        {10, 1, start, 1, start},
        {10, 2, start, 2, start},
        {10, 4, start, 4, start},
        {10, 6, start, 4, start},  // six ticks count as four
        // The first phase runs the speed it starts with, then the table.
        {45.01f, 1, start, 1, {1.4f, 15}},
        {45.5f, 1, {1.4f, 15}, 15, {1.4f, 15}},
        {46.5f, 2, {1.0f, 4}, 8, {1.0f, 4}},
        {100, 4, {1.0f, 5}, 20, {1.0f, 5}},
        // Smooth life: half the ticks, whatever the speed says; the speed stays.
        {110, 1, {1.0f, 5}, 1, {1.0f, 5}},
        {120, 4, {1.0f, 5}, 2, {1.0f, 5}},
        {120, 6, {1.0f, 5}, 2, {1.0f, 5}},
        // The second phase takes the table first.
        {131.5f, 1, {1.0f, 5}, 13, {1.35f, 13}},
        {150, 4, {1.35f, 13}, 52, {1.35f, 13}},
        {200, 1, start, 10, {1.2f, 10}},
        {242.5f, 1, start, 4, {1.0f, 4}},
        {269, 4, {0.001f, 4}, 8, {1.0f, 2}},
        {300, 2.5f, start, 6, {1.0f, 2}},  // 2.5 ticks: three passes
        // The soft-body windows run no pass and keep the repetitions.
        {250, 1, {1.0f, 4}, 0, {0.001f, 4}},
        {273, 1, {1.0f, 2}, 0, {0.001f, 2}},
    };
    for (const Case& c : cases) {
        const FramePlan plan = planFrame(c.showTime, c.frameStep, c.current, 0);
        EXPECT_EQ(plan.fieldPasses(), c.passes) << c.showTime << " s, " << c.frameStep << " ticks";
        EXPECT_FLOAT_EQ(plan.speedAfter.timeStep, c.after.timeStep) << c.showTime << " s";
        EXPECT_EQ(plan.speedAfter.stepsPerFrame, c.after.stepsPerFrame) << c.showTime << " s";
    }
}

TEST(FramePlan, NoRepetitionsRunNoPasses) {
    for (int repetitions : {0, -2}) {
        const FramePlan plan = planFrame(10, 1, {0.3f, repetitions}, 0);
        EXPECT_EQ(plan.fieldPasses(), 0) << repetitions;
    }
}

// One step a frame, what is left over carried on, while the bodies stay within a tick of the
// show clock; none or more only where one would leave them a tick or more off; at most four a
// frame, the rest dropped as the fields drop it; a frame of no length steps nothing, a NaN
// length counts as the cap.
TEST(FramePlan, SoftBodiesStepOncePerTickCarryingTheRest) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        float frameStep;
        float carried;
        int steps;
        float carriedAfter;
    } cases[] = {
        {1, 0, 1, 0},          {2, 0, 2, 0},           {0.75f, 0, 1, -0.25f}, {1.25f, -0.25f, 1, 0},
        {0.5f, 0, 1, -0.5f},   {0.5f, -0.5f, 0, 0},    {1.25f, 0.25f, 1, 0.5f}, {1.5f, 0.5f, 2, 0},
        {3.5f, 0.25f, 3, 0.75f}, {3.5f, 0.5f, 4, 0},
        {10, 0.25f, 4, 0.25f}, {0, 0.25f, 0, 0.25f},   {nan, 0.25f, 4, 0.25f},
    };
    for (const Case& c : cases) {
        const FramePlan plan = planFrame(250, c.frameStep, startSpeed, c.carried);
        EXPECT_EQ(plan.phase, ShowPhase::SoftBodies);
        EXPECT_EQ(plan.softBodySteps, c.steps) << c.frameStep << " + " << c.carried;
        EXPECT_EQ(plan.softBodyTicksAfter, c.carriedAfter) << c.frameStep << " + " << c.carried;
    }
    // Outside the windows the carried fraction waits for the next soft-body frame.
    EXPECT_EQ(planFrame(270, 1, startSpeed, 0.5f).softBodyTicksAfter, 0.5f);
    EXPECT_EQ(planFrame(270, 1, startSpeed, 0.5f).softBodySteps, 0);
}

// Over a second of show time the bodies step sixty times at any of these frame rates, 24 (2.5
// ticks a frame) among them.
TEST(FramePlan, SoftBodyStepsAddUpToTheTicksAtAnyFrameRate) {
    for (int fps : {60, 30, 24, 20, 15}) {
        const float frameStep = frameStepFromDuration(1.0 / fps);
        float carried = 0;
        int steps = 0;
        for (int frame = 0; frame < fps; ++frame) {  // one second
            const FramePlan plan = planFrame(250, frameStep, startSpeed, carried);
            steps += plan.softBodySteps;
            carried = plan.softBodyTicksAfter;
        }
        EXPECT_EQ(steps, 60) << fps << " fps";
    }
}
}  // namespace

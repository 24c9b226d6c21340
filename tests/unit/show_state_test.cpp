// The show's state as one value: a fresh one is the state the show starts in, and starting
// again is assigning a fresh one.
#include "show_state.h"
#include <gtest/gtest.h>

namespace {
TEST(ShowState, AFreshValueHoldsTheStartValues) {
    ShowState state;
    state.showTime = 250;
    state.showStart = -3;
    state.stepsPerFrame = 13;
    state.timeStep = 0.001f;
    state.softSceneActive = true;
    state.softRandomSeeded = true;
    state.pressurePhase = 7.5f;
    state.softBodyTicks = 0.5f;

    state = ShowState{};
    EXPECT_EQ(state.showTime, 0.f);
    EXPECT_EQ(state.showStart, 0.f);
    EXPECT_EQ(state.stepsPerFrame, 1);
    EXPECT_EQ(state.timeStep, 0.3f);
    EXPECT_FALSE(state.softSceneActive);
    EXPECT_FALSE(state.softRandomSeeded);
    EXPECT_EQ(state.pressurePhase, 0.01f);
    EXPECT_EQ(state.softBodyTicks, 0.f);
}

TEST(ShowState, MovingAheadLowersTheStartInSinglePrecision) {
    ShowState state;
    state.showStart = 0.1f;
    state.moveAhead(1);
    EXPECT_EQ(state.showStart, 0.1f - 1.0f);
    state.moveAhead(200.25f);
    EXPECT_EQ(state.showStart, (0.1f - 1.0f) - 200.25f);
}
}  // namespace

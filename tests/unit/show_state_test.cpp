// The show's program-wide state goes back to how the program starts.
#include "show_random.h"
#include "show_state.h"
#include <gtest/gtest.h>

namespace {
TEST(ShowState, ResetRestoresTheStartValues) {
    showTime = 250;
    showStart = -3;
    stepsPerFrame = 13;
    softSceneActive = 1;
    lifeReseeded = true;
    softRandomSeeded = 1;
    pingPongIndex = 1;
    pressurePhase = 7.5f;
    showSrand(1001);

    resetShowState();
    EXPECT_EQ(showTime, 0.f);
    EXPECT_EQ(showStart, 0.f);
    EXPECT_EQ(stepsPerFrame, 1);
    EXPECT_EQ(softSceneActive, 0);
    EXPECT_FALSE(lifeReseeded);
    EXPECT_EQ(softRandomSeeded, 0);
    EXPECT_EQ(pingPongIndex, 0);
    EXPECT_EQ(pressurePhase, 0.01f);
    EXPECT_EQ(showRand(), 41);  // the generator as before any seeding
    resetShowState();
}
}  // namespace

#include "show_random.h"
#include <gtest/gtest.h>

TEST(ShowRandom, FollowsTheWindowsRuntimeRecurrence) {
    showSrand(1001);
    EXPECT_EQ(showRand(), 3307);
    EXPECT_EQ(showRand(), 18970);
    showSrand(1);
    // The first values of that runtime's rand() without srand.
    const int expected[] = {41, 18467, 6334, 26500, 19169};
    for (int v : expected) EXPECT_EQ(showRand(), v);
}

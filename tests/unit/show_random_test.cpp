#include "show_random.h"
#include <gtest/gtest.h>

TEST(ShowRandom, FollowsTheWindowsRuntimeRecurrence) {
    ShowRandom random(1001);
    EXPECT_EQ(random.next(), 3307);
    EXPECT_EQ(random.next(), 18970);
    random.seed(1);
    // The first values of that runtime's rand() without srand.
    const int expected[] = {41, 18467, 6334, 26500, 19169};
    for (int v : expected) EXPECT_EQ(random.next(), v);
    EXPECT_EQ(ShowRandom().next(), 41);  // unseeded, as that runtime starts
}

// Each part draws from its own: two seeded alike draw alike, whatever the other has drawn.
TEST(ShowRandom, GeneratorsDrawIndependently) {
    ShowRandom fields(1000), bodies(1000);
    const int first = fields.next();
    for (int i = 0; i < 5; ++i) fields.next();
    EXPECT_EQ(bodies.next(), first);
    EXPECT_EQ(bodies.next(), 8221);  // the second draw after 1000, untouched by the six above
    bodies.seed(1000);
    EXPECT_EQ(bodies.next(), first);
}

TEST(ShowRandom, ShareIsTheDrawOverItsMaximum) {
    ShowRandom draws(1001), shares(1001);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(shares.nextShare(), static_cast<float>(draws.next()) / 32767.0f);
}

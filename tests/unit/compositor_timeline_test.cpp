// The compositor's decisions as functions of the show time: close-ups, turns and zooms,
// bars, intro slides, title, and the easing curves under them.
#include "render/easing.h"
#include "render/compositor_timeline.h"
#include <gtest/gtest.h>

namespace {
// One input with the value expected of both curves there.
struct EasingCase {
    float x, quartic, exponential;
};

TEST(Easing, CurvesAtTheirKnots) {
    // The quartic column follows 8x^4 up to the middle and its mirror after it: 8 x 0.25^4 =
    // 0.03125, and at 0.75 it is 1 - 0.03125. The exponential column is 1 - 2^(-10x), so 0.5 gives
    // 1 - 1/32 = 0.96875. At x = 1 that formula would stop at 0.99902, yet exactly 1 is expected.
    // At -0.1 neither curve is clamped: the exponential gives 1 - 2 = -1.
    const EasingCase cases[] = {
        {0, 0, 0}, {0.25f, 0.03125f, 1 - 0.17677669f}, {0.5f, 0.5f, 0.96875f}, {0.75f, 0.96875f, 1 - 0.0055242717f},
        {1, 1, 1}, {-0.1f, 8 * 0.0001f, -1},
    };
    for (const EasingCase& c : cases) {
        EXPECT_FLOAT_EQ(quarticEaseInOut(c.x), c.quartic) << "x " << c.x;
        EXPECT_FLOAT_EQ(exponentialEaseOut(c.x), c.exponential) << "x " << c.x;
    }
}

struct CloseUpCase {
    float t;
    int number;  // 0: whole field
};

TEST(Compositor, CloseUpTableFirstMatchWins) {
    // Entry 0 is a placeholder, so that a case's number indexes its rectangle directly.
    const FieldCloseUp sources[] = {{},
                                    {599.43665f, 321.81818f, 295, 166},
                                    {480, 261.2903f, 960, 540},
                                    {599.43665f, 321.81818f, 240, 135},
                                    {462.4366f, 540, 240, 135}};
    // Pairs of times straddle the bounds: a window includes its start and excludes its end. 67.4
    // already belongs to the second close-up, and 88.75 to none.
    const CloseUpCase cases[] = {
        {0, 0},   {51.49f, 0}, {51.5f, 1},  {67.39f, 1}, {67.4f, 2}, {88.74f, 2}, {88.75f, 0}, {120, 0},
        {135, 3}, {136.99f, 3}, {137, 0}, {140, 4},   {142.99f, 4}, {143, 0},   {300, 0},
    };
    for (const CloseUpCase& c : cases) {
        FieldCloseUp got{-1, -1, -1, -1};
        EXPECT_EQ(closeUpAt(c.t, got), c.number != 0) << "t " << c.t;
        // Outside the windows only the return value is checked; what is left in the rectangle is
        // not.
        if (c.number == 0) continue;
        const FieldCloseUp& want = sources[c.number];
        EXPECT_EQ(got.x, want.x) << "t " << c.t;
        EXPECT_EQ(got.y, want.y) << "t " << c.t;
        EXPECT_EQ(got.width, want.width) << "t " << c.t;
        EXPECT_EQ(got.height, want.height) << "t " << c.t;
    }
}

// Expected turns computed in double from the float time, as the compositor must.
struct TurnCase {
    float t;
    int count;
    double degrees[2];
    double scale[2];
};

// Takes each turn as angle, then scale. Turns beyond count keep zeros that are not compared.
TurnCase turnCase(float showTime, int count, double d0 = 0, double s0 = 0, double d1 = 0, double s1 = 0) {
    return {showTime, count, {d0, d1}, {s0, s1}};
}

TEST(Compositor, TurnWindowsApplyIndependentlyWithOpenEnds) {
    // The expected values must start from the float widened to double: 131.2f is about 131.199997,
    // and the literal 131.2 would shift results that are compared exactly.
    const double t80 = 80.f, t100 = 100.f, t120 = 120.f, t131_2 = 131.2f, t131_5 = 131.5f, t200 = 200.f;
    // At 80 the angle is 12.6 x 0.25 = 3.15 degrees and the scale 1 + 3.15 / 21.5, about 1.147. At
    // 200 two terms combine into a single turn: 15 x 0.35 - 69 x 0.15 = -5.1 degrees.
    const TurnCase cases[] = {
        turnCase(60, 0),
        turnCase(80, 1, (t80 - 67.4) * 0.25, 1 + (t80 - 67.4) * 0.25 / 21.5),
        turnCase(88.75f, 0),  // both neighbouring windows are open there
        turnCase(100, 1, -(t100 - 88.75) * 0.25, 1 + (t100 - 88.75) * 0.25 / 21.5),
        turnCase(110, 0),
        turnCase(120, 1, t120 * 1.25, 1 + (t120 - 110) * 0.005 / 21.5),
        // Windows 3 and 4 overlap: 3 first.
        turnCase(131.2f, 2, t131_2 * 1.25, 1 + (t131_2 - 110) * 0.005 / 21.5, -(t131_2 - 131) * 0.15,
                 1 + (t131_2 - 135) * 0.15 / 21.5),
        turnCase(131.5f, 1, -(t131_5 - 131) * 0.15, 1 + (t131_5 - 135) * 0.15 / 21.5),
        turnCase(185, 0),
        turnCase(200, 1, (t200 - 185) * 0.35 - (t200 - 131) * 0.15,
                 1 + (t200 - 135) * 0.15 / 21.5 - (t200 - 185) * 0.29 / 21.5),
        turnCase(255, 0),
        turnCase(270, 0),
    };
    for (const TurnCase& c : cases) {
        const ScreenTurns got = screenTurnsAt(c.t);
        // Stops the test on a wrong count, since the loop below reads that many turns.
        ASSERT_EQ(got.count, c.count) << "t " << c.t;
        for (int i = 0; i < c.count; ++i) {
            // Rounding to float happens once, after the whole expression, so a computation done in
            // float along the way can miss by a last bit and fail.
            EXPECT_EQ(got.turns[i].degrees, static_cast<float>(c.degrees[i])) << "t " << c.t << " turn " << i;
            EXPECT_EQ(got.turns[i].scale, static_cast<float>(c.scale[i])) << "t " << c.t << " turn " << i;
        }
    }
}

TEST(Compositor, WindowsFourAndFiveJoinWithoutAJump) {
    // The fifth window keeps the fourth's terms and adds its own, which start from zero at 185.
    // Both sides therefore meet at -(185 - 131) x 0.15 = -8.1 degrees; a millisecond away the
    // angle is off by at most 0.0002, well within the tolerance.
    const ScreenTurns before = screenTurnsAt(184.999f);
    const ScreenTurns after = screenTurnsAt(185.001f);
    ASSERT_EQ(before.count, 1);
    ASSERT_EQ(after.count, 1);
    EXPECT_NEAR(before.turns[0].degrees, -8.1, 1e-3);
    EXPECT_NEAR(after.turns[0].degrees, -8.1, 1e-3);
    EXPECT_NEAR(before.turns[0].scale, 1 + 50 * 0.15 / 21.5, 1e-4);
    EXPECT_NEAR(after.turns[0].scale, 1 + 50 * 0.15 / 21.5, 1e-4);
}

TEST(Compositor, BarsExceptFromTheSmoothLifePhaseInclusive) {
    // The bars are off from 110 to 131.5, both ends included, and back at 131.51.
    const std::pair<float, bool> cases[] = {{0, true},     {109.99f, true}, {110, false}, {120, false},
                                            {131.5f, false}, {131.51f, true}, {300, true}};
    for (const auto& [t, bars] : cases) EXPECT_EQ(letterboxBarsAt(t), bars) << "t " << t;
}

// When visible is false, the alpha and position of a case are only fillers.
struct SlideCase {
    float t;
    int width;
    bool visible;
    int alpha;
    float leftX;
};

TEST(Compositor, IntroSlidesFadeAndTravel) {
    // x of the left slide: (W/16) x slideIn - W/16 - drift x W/320.
    const SlideCase cases[] = {
        {0, 3840, false, 0, 0},
        {1, 3840, true, 0, -194.531543f},  // slideIn 0.18945
        {10, 3840, true, 5, -29.376438f},
        {21.5f, 3840, true, 127, -2.623948f},
        {33, 3840, true, 249, 0},          // arrived, not drifting yet
        {38, 3840, true, 0, -11.625f},     // drift 0.96875 of 12
        {38, 1920, true, 0, -5.8125f},
        {10, 1366, true, 5, -10.404156f},  // travel 1366 / 16 = 85, not 85.375
        {38, 1366, true, 0, -4.1353516f},  // drift x 1366 / 320, not x 4
        {42.99f, 3840, true, 0, -11.988200f},
        {43, 3840, false, 0, 0},
        {-1, 3840, false, 0, 0},
    };
    for (const SlideCase& c : cases) {
        const IntroSlides got = introSlidesAt(c.t, c.width);
        EXPECT_EQ(got.visible, c.visible) << "t " << c.t;
        if (!c.visible) continue;
        EXPECT_EQ(got.alpha, c.alpha) << "t " << c.t;
        EXPECT_NEAR(got.leftX, c.leftX, 2e-3) << "t " << c.t;
        EXPECT_NEAR(got.rightX, -c.leftX, 2e-3) << "t " << c.t;  // the mirror image
    }
}

TEST(Compositor, TitleIsOpaqueAt8875AndGoneASecondLater) {
    // Alpha falls linearly and is cut to an integer: 0.01 s after the start 252.45 gives 252. Past
    // the end it stays at 0 instead of going negative, while visible remains true.
    const std::tuple<float, bool, int> cases[] = {
        {88.75f, false, 0}, {88.76f, true, 252}, {89.25f, true, 127}, {89.75f, true, 0}, {200, true, 0}};
    for (const auto& [t, visible, alpha] : cases) {
        const TitleOverlay got = titleAt(t);
        EXPECT_EQ(got.visible, visible) << "t " << t;
        EXPECT_EQ(got.alpha, alpha) << "t " << t;
    }
}
}  // namespace

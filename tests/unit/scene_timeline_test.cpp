// What the soft-body scene shows at a show time: the bodies' colour value and the closing
// slide.
#include "render/soft_scene_timeline.h"
#include <gtest/gtest.h>

namespace {
TEST(SceneTimeline, BodyShadeRisesLinearlyAcrossBothWindows) {
    const struct {
        float time;
        float shade;
        float tolerance;
    } cases[] = {
        {242.5f, 0.f, 1e-6f},
        {252.5f, 0.2f, 0.f},
        {268.f, 0.51f, 1e-6f},
        {271.f, 0.57f, 1e-6f},  // the second window continues the drift
        {275.f, 0.65f, 1e-6f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        EXPECT_NEAR(bodyShadeAt(c.time), c.shade, c.tolerance);
    }
    // The first soft-body frame is just past 242.5 s: a tiny positive value, pure red.
    const float first = bodyShadeAt(242.51f);
    EXPECT_GT(first, 0.f);
    EXPECT_LT(first, 0.001f);
}

TEST(SceneTimeline, ClosingSlideSlidesLeftAndFadesOverTheLastTenSeconds) {
    const struct {
        float time;
        int alpha;
        float x;
    } cases[] = {
        {258.5f, 90, 2124.853f},  // f = 1 - 2^-0.5
        {259.f, 63, 2100.f},
        {261.f, 15, 2055.f},
        {266.f, 0, 2040.469f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        const ClosingSlide slide = closingSlideAt(c.time, 3840);
        EXPECT_TRUE(slide.visible);
        EXPECT_EQ(slide.alpha, c.alpha);
        EXPECT_NEAR(slide.x, c.x, 0.01f);
    }
    // Entering: alpha 127 at 2160 pixels.
    const ClosingSlide start = closingSlideAt(258.001f, 3840);
    EXPECT_EQ(start.alpha, 127);
    EXPECT_NEAR(start.x, 2160.f, 0.1f);
}

TEST(SceneTimeline, ClosingSlideUsesIntegerDivisionsOfTheWidth) {
    // 1366 / 16 = 85 and 1366 / 2 = 683; the moving part stays fractional.
    const ClosingSlide slide = closingSlideAt(259.f, 1366);
    EXPECT_FLOAT_EQ(slide.x, 768.f - 1366 * 0.5f / 32);
}

TEST(SceneTimeline, NoClosingSlideOutsideTheLastTenSecondsOfTheFirstWindow) {
    for (float time : {242.6f, 257.9f, 258.f, 268.f, 271.5f, 274.f}) {
        SCOPED_TRACE(time);
        EXPECT_FALSE(closingSlideAt(time, 3840).visible);
    }
}
}  // namespace

// The soft-body scene's materials frame after frame, as the scene sets them on the same two
// materials: the bodies' red drifting to pale pink with the time line's shade, the black
// floor, the same highlights and shininess on both all along.
#include "phase_table.h"
#include "render/scene_materials.h"
#include "render/soft_scene_timeline.h"
#include <gtest/gtest.h>

namespace {
bool sameColour(const ofFloatColor& a, const ofFloatColor& b) {
    return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a;
}

TEST(SceneMaterials, BodiesDriftAndTheFloorStaysBlack) {
    ofMaterial body, floor;  // the scene's, kept from frame to frame
    setSceneMaterials(body, floor, 242.51f);
    // The highlight a grey with a touch of blue, the same on both.
    const ofFloatColor highlight = body.getSpecularColor();
    EXPECT_FLOAT_EQ(highlight.r, 0.58f);
    EXPECT_FLOAT_EQ(highlight.g, 0.57f);
    EXPECT_FLOAT_EQ(highlight.b, 0.59f);
    EXPECT_EQ(body.getShininess(), 42.f);

    // Every frame of both windows at the show's frame rate.
    const struct {
        float from, to;
    } windows[] = {{softSceneStart, softSceneEnd}, {secondSoftSceneStart, secondSoftSceneEnd}};
    float previousShade = -1;
    for (const auto& window : windows) {
        for (int frame = 1; window.from + frame / float(ticksPerSecond) < window.to; ++frame) {
            const float t = window.from + frame / float(ticksPerSecond);
            setSceneMaterials(body, floor, t);
            const float shade = bodyShadeAt(t);
            const ofFloatColor bodyColour(0.7f, shade, shade, 1), black(0, 0, 0, 1);
            ASSERT_TRUE(sameColour(body.getAmbientColor(), bodyColour)) << t;
            ASSERT_TRUE(sameColour(body.getDiffuseColor(), bodyColour)) << t;
            ASSERT_TRUE(sameColour(floor.getAmbientColor(), black)) << t;
            ASSERT_TRUE(sameColour(floor.getDiffuseColor(), black)) << t;
            for (const ofMaterial* material : {&body, &floor}) {
                ASSERT_TRUE(sameColour(material->getSpecularColor(), highlight)) << t;
                ASSERT_EQ(material->getShininess(), 42.f) << t;
            }
            // Towards pink: green and blue only rise, and stay below the red.
            ASSERT_GT(shade, previousShade) << t;
            ASSERT_LT(shade, 0.7f) << t;
            previousShade = shade;
        }
    }
}
}  // namespace

// The soft-body scene's materials at a show time: the bodies' red drifting to pale pink, the
// black floor, the same highlights and shininess on both.
#include "render/scene_materials.h"
#include <gtest/gtest.h>

namespace {
void expectColour(const ofFloatColor& got, float r, float g, float b) {
    EXPECT_FLOAT_EQ(got.r, r);
    EXPECT_FLOAT_EQ(got.g, g);
    EXPECT_FLOAT_EQ(got.b, b);
    EXPECT_EQ(got.a, 1.f);
}

TEST(SceneMaterials, BodiesDriftAndTheFloorStaysBlack) {
    const struct {
        float time;
        float shade;  // green and blue of the bodies
    } cases[] = {{252.5f, 0.2f}, {271.f, 0.57f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        ofMaterial body, floor;
        setSceneMaterials(body, floor, c.time);
        expectColour(body.getAmbientColor(), 0.7f, c.shade, c.shade);
        expectColour(body.getDiffuseColor(), 0.7f, c.shade, c.shade);
        expectColour(floor.getAmbientColor(), 0, 0, 0);
        expectColour(floor.getDiffuseColor(), 0, 0, 0);
        for (const ofMaterial* material : {&body, &floor}) {
            expectColour(material->getSpecularColor(), 0.58f, 0.57f, 0.59f);
            EXPECT_EQ(material->getShininess(), 42.f);
        }
    }
}
}  // namespace

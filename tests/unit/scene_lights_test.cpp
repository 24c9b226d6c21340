// The soft-body scene's lights as start-up makes them, without a GPU.
#include "internal/ofLightingState.h"
#include "ofLight.h"
#include "render/soft_scene_lights.h"
#include <gtest/gtest.h>

namespace {
void expectFloatColour(const ofFloatColor& c, float r, float g, float b, float a) {
    EXPECT_FLOAT_EQ(c.r, r);
    EXPECT_FLOAT_EQ(c.g, g);
    EXPECT_FLOAT_EQ(c.b, b);
    EXPECT_FLOAT_EQ(c.a, a);
}

// The order in the list matters: the other tests here also take index 0 as the point light and
// index 1 as the spot light.
TEST(SceneLights, StartUpMakesAPointLightThenASpotLightWithTheirShadows) {
    std::vector<std::shared_ptr<ofLight>> lights;
    createSceneLights(lights);
    ASSERT_EQ(lights.size(), 2u);

    const ofLight& point = *lights[0];
    EXPECT_TRUE(point.getIsEnabled());
    EXPECT_TRUE(point.getIsPointLight());
    // A point light shines all round, so its shadow takes one depth pass for each of the six cube
    // faces; the spot light needs a single one.
    EXPECT_EQ(point.getNumShadowDepthPasses(), 6);
    EXPECT_FLOAT_EQ(lights[0]->getShadow().getStrength(), 0.2f);
    const glm::quat unturned = point.getOrientationQuat();
    // In a unit quaternion w = 1 means no rotation at all.
    EXPECT_FLOAT_EQ(unturned.w, 1.f);

    ofLight& spot = *lights[1];
    EXPECT_TRUE(spot.getIsEnabled());
    EXPECT_TRUE(spot.getIsSpotlight());
    EXPECT_EQ(spot.getNumShadowDepthPasses(), 1);
    EXPECT_EQ(spot.getPosition(), glm::vec3(210, 330, 750));
    expectFloatColour(spot.getAmbientColor(), 0.2f, 0.2f, 0.2f, 1);
    expectFloatColour(spot.getDiffuseColor(), 1, 1, 1, 1);
    // The light stands about 846 units from the origin (the length of 210, 330, 750), so the
    // bodies near it fall between the clip distances of 200 and 2000.
    EXPECT_FLOAT_EQ(spot.getShadow().getNearClip(), 200.f);
    EXPECT_FLOAT_EQ(spot.getShadow().getFarClip(), 2000.f);
    EXPECT_FLOAT_EQ(spot.getShadow().getStrength(), 0.2f);
    const glm::quat q = spot.getOrientationQuat();
    // A tilt of -30 degrees about x followed by a turn of 20 degrees about y: with half angles, x
    // is -sin 15 cos 10 = -0.254887 and w is cos 15 cos 10 = 0.951251.
    EXPECT_NEAR(q.x, -0.254887f, 1e-6f);
    EXPECT_NEAR(q.y, 0.167731f, 1e-6f);
    EXPECT_NEAR(q.z, 0.044943f, 1e-6f);
    EXPECT_NEAR(q.w, 0.951251f, 1e-6f);

    // These settings are shared by all lights and not kept per light, so they are read only after
    // the lights have been made.
    const ofShadowSettings& all = ofAllShadowSettings();
    EXPECT_TRUE(all.enabled);
    EXPECT_FLOAT_EQ(all.bias, 0.07f);
    EXPECT_FLOAT_EQ(all.normalBias, -4.f);
    EXPECT_EQ(all.width, 1024);
    EXPECT_EQ(all.height, 1024);
    EXPECT_TRUE(all.filtered);
    EXPECT_TRUE(point.shouldRenderShadowDepthPass());
    EXPECT_TRUE(spot.shouldRenderShadowDepthPass());
}

TEST(SceneLights, SpotLightPointsDownTowardsTheBodies) {
    std::vector<std::shared_ptr<ofLight>> lights;
    createSceneLights(lights);
    // An unturned light looks along negative z. The spot's rotation turns that to about (-0.30,
    // -0.50, -0.81), some 8 degrees off the line to the origin, where the check allows 30.
    const glm::vec3 direction = lights[1]->getOrientationQuat() * glm::vec3(0, 0, -1);
    const glm::vec3 toOrigin = glm::normalize(-lights[1]->getPosition());
    // Inside the 60-degree cut-off, and well inside: the bodies sit near the origin.
    EXPECT_GT(glm::dot(direction, toOrigin), std::cos(glm::radians(30.f)));
}

TEST(SceneLights, StartUpPlacesAndColoursThePointLight) {
    std::vector<std::shared_ptr<ofLight>> lights;
    createSceneLights(lights);
    const ofLight& point = *lights[0];
    EXPECT_EQ(point.getPosition(), glm::vec3(-220, 250, 200));
    // The 8-bit values 17, 85 and 1 as floats. They match the scaled greys in the scene colour
    // tests: 170 by 0.1, 170 by 0.5 and 2 by 0.5, with the alpha of 0 carried through.
    expectFloatColour(point.getAmbientColor(), 17 / 255.f, 17 / 255.f, 17 / 255.f, 0);
    expectFloatColour(point.getDiffuseColor(), 85 / 255.f, 85 / 255.f, 85 / 255.f, 0);
    expectFloatColour(point.getSpecularColor(), 1 / 255.f, 1 / 255.f, 1 / 255.f, 0);
}

// The point light's settings stay on the point light.
TEST(SceneLights, TheSpotLightKeepsItsOwnPlaceAndColours) {
    std::vector<std::shared_ptr<ofLight>> lights;
    createSceneLights(lights);
    const ofLight& spot = *lights[1];
    EXPECT_EQ(spot.getPosition(), glm::vec3(210, 330, 750));
    expectFloatColour(spot.getAmbientColor(), 0.2f, 0.2f, 0.2f, 1);
    expectFloatColour(spot.getDiffuseColor(), 1, 1, 1, 1);
    expectFloatColour(spot.getSpecularColor(), 1, 1, 1, 1);
}

// What the lit program shades with: both lights registered with the layer, enabled, with
// the settings start-up gave them, until the lights go.
TEST(SceneLights, TheLitProgramReadsBothLightsAsStartUpLeftThem) {
    // Counted first because the list is shared by the whole process: the new lights are looked up
    // from this index, and the list has to shrink back to this size.
    const size_t before = ofRegisteredLights().size();
    std::vector<std::shared_ptr<ofLight>> lights;
    createSceneLights(lights);
    const std::vector<ofLightData*>& registered = ofRegisteredLights();
    ASSERT_EQ(registered.size(), before + 2);
    const ofLightData& point = *registered[before];
    const ofLightData& spot = *registered[before + 1];
    EXPECT_TRUE(point.enabled);
    EXPECT_FALSE(point.spot);
    EXPECT_EQ(point.position, glm::vec3(-220, 250, 200));
    expectFloatColour(point.diffuse, 85 / 255.f, 85 / 255.f, 85 / 255.f, 0);
    EXPECT_TRUE(spot.enabled);
    EXPECT_TRUE(spot.spot);
    EXPECT_EQ(spot.position, glm::vec3(210, 330, 750));
    expectFloatColour(spot.ambient, 0.2f, 0.2f, 0.2f, 1);
    // Dropping the shared pointers has to take both lights off the list; point and spot must not
    // be read after this.
    lights.clear();
    EXPECT_EQ(ofRegisteredLights().size(), before);
}
}  // namespace

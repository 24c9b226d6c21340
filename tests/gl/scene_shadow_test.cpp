// Lights, shadows, materials and meshes on the software renderer: a box hangs above a lit
// floor, seen from above, and its shadow falls where the light's depth passes put it.
#include "gl_test.h"
#include "internal/ofLightingState.h"
#include "ofEasyCam.h"
#include "ofFbo.h"
#include "ofLight.h"
#include "ofMaterial.h"
#include "ofMesh.h"
#include <algorithm>
#include <array>
#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>
#include <memory>
#include <vector>

namespace {
using Rgba = std::array<int, 4>;

constexpr int targetSize = 64;
// The light stands to the left of and above the box (20 wide, at height 30 to 50), so the
// box's shadow falls on the floor (top at y = 0) to its right, about x = 15 to 63.
const glm::vec3 lightPosition(-150, 200, 0);
const glm::vec3 inShadow(40, 0, 0);
const glm::vec3 inLight(-60, 0, 0);

enum class LightKind { point, spot };

class SceneShadow : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        target.allocate(targetSize, targetSize, GL_RGBA8);
        camera.setPosition(0, 300, 10);
        camera.lookAt(glm::vec3(0));
        material.setAmbientColor(ofFloatColor(0.2f, 0.2f, 0.2f, 1));
        material.setDiffuseColor(ofFloatColor(0.8f, 0.8f, 0.8f, 1));
        material.setSpecularColor(ofFloatColor(0, 0, 0, 1));
        ofShadow::enableAllShadows();
        ofShadow::setAllShadowBias(0.07f);
        ofShadow::setAllShadowNormalBias(-4);
        ofShadow::setAllShadowDepthResolutions(256, 256);
        ofShadow::setAllShadowTypes(OF_SHADOW_TYPE_PCF_LOW);
    }

    void makeLight(LightKind kind, float strength) {
        light.enable();
        if (kind == LightKind::spot) {
            light.setSpotlight(80, 0);
            light.setOrientation(glm::vec3(-90, 0, 0));  // straight down
            light.getShadow().setNearClip(10);
            light.getShadow().setFarClip(500);
        } else {
            light.setPointLight();
        }
        light.setPosition(lightPosition);
        light.setAmbientColor(ofFloatColor(0, 0, 0, 1));
        light.getShadow().setStrength(strength);
    }

    void drawCasterAndFloor() {
        material.begin();
        ofPushMatrix();
        ofTranslate(0, -10, 0);
        floor.draw();
        ofPopMatrix();
        ofPushMatrix();
        ofTranslate(0, 40, 0);
        box.draw();
        ofPopMatrix();
        material.end();
    }

    // One frame: the depth passes under `depthPassShift`, then the camera's pass.
    void render(bool withDepthPasses = true, glm::vec3 depthPassShift = glm::vec3(0)) {
        target.begin();
        ofClear(0, 0, 0, 255);
        ofEnableDepthTest();
        ofPushMatrix();
        ofTranslate(depthPassShift.x, depthPassShift.y, depthPassShift.z);
        if (withDepthPasses && light.shouldRenderShadowDepthPass()) {
            for (int j = 0; j < light.getNumShadowDepthPasses(); ++j) {
                light.beginShadowDepthPass(j);
                drawCasterAndFloor();
                light.endShadowDepthPass(j);
            }
        }
        camera.begin();
        drawCasterAndFloor();
        camera.end();
        ofPopMatrix();
        ofDisableDepthTest();
    }

    // The pixel that shows the world point `p`, read while the target is bound.
    Rgba pixelAt(const glm::vec3& p) {
        const glm::vec4 clip = camera.getProjectionMatrix(1.f) * camera.getViewMatrix() * glm::vec4(p, 1);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        const int x = static_cast<int>((ndc.x * 0.5f + 0.5f) * targetSize);
        const int y = static_cast<int>((ndc.y * 0.5f + 0.5f) * targetSize);
        unsigned char c[4] = {};
        glFinish();
        glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, c);
        return {c[0], c[1], c[2], c[3]};
    }

    void finish() { target.end(); }

    ofFbo target;
    ofEasyCam camera;
    ofMaterial material;
    ofLight light;
    ofMesh floor = ofMesh::box(200, 20, 200, 4, 1, 4);
    ofMesh box = ofMesh::box(20, 20, 20);
};

class SceneShadowByLight : public SceneShadow, public ::testing::WithParamInterface<LightKind> {};

TEST_P(SceneShadowByLight, BoxDarkensTheFloorBehindItByTheShadowStrength) {
    makeLight(GetParam(), 0);
    render(false);  // no depth pass yet: no shadow
    const Rgba unshadowed = pixelAt(inShadow);
    finish();
    ASSERT_GT(unshadowed[0], 60);

    struct Case {
        float strength;
        float darkest, brightest;  // the shadowed pixel over the unshadowed one
    } cases[] = {{0.f, 1.f, 1.f}, {0.5f, 0.45f, 0.55f}, {1.f, 0.f, 0.05f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strength);
        light.getShadow().setStrength(c.strength);
        render();
        const Rgba shadowed = pixelAt(inShadow);
        const Rgba lit = pixelAt(inLight);
        finish();
        EXPECT_GE(shadowed[0], static_cast<int>(c.darkest * unshadowed[0]) - 1);
        EXPECT_LE(shadowed[0], static_cast<int>(c.brightest * unshadowed[0]) + 1);
        EXPECT_EQ(shadowed[0], shadowed[1]);  // grey stays grey
        EXPECT_GT(lit[0], 60);                // away from the box the floor stays lit
    }
}

TEST_P(SceneShadowByLight, DepthPassPlacesCastersWithTheModelTransformInForce) {
    makeLight(GetParam(), 1);
    // Shifted in the depth passes only: the camera's pass replaces the transform. The light
    // stays, so the shifted box's shadow lands 1.25 times as far along z.
    render(true, glm::vec3(0, 0, -60));
    const Rgba whereTheBoxCasts = pixelAt(inShadow);
    const Rgba whereTheShiftedBoxCasts = pixelAt(inShadow + glm::vec3(0, 0, -75));
    finish();
    EXPECT_GT(whereTheBoxCasts[0], 60);
    EXPECT_LT(whereTheShiftedBoxCasts[0], 10);
}

TEST_P(SceneShadowByLight, PreparingTheLightingDrawsNothingAndTheNextFrameCastsAsUsual) {
    makeLight(GetParam(), 1);
    target.begin();
    ofClear(10, 20, 30, 255);
    GLint framebufferBefore = 0, framebufferAfter = 0;
    GLint viewportBefore[4] = {}, viewportAfter[4] = {};
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebufferBefore);
    glGetIntegerv(GL_VIEWPORT, viewportBefore);
    ofPrepareLighting();
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebufferAfter);
    glGetIntegerv(GL_VIEWPORT, viewportAfter);
    EXPECT_EQ(framebufferAfter, framebufferBefore);
    EXPECT_TRUE(std::equal(viewportBefore, viewportBefore + 4, viewportAfter));
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    std::vector<unsigned char> pixels(targetSize * targetSize * 4);
    glFinish();
    glReadPixels(0, 0, targetSize, targetSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    int changed = 0;
    for (size_t i = 0; i < pixels.size(); i += 4)
        if (Rgba{pixels[i], pixels[i + 1], pixels[i + 2], pixels[i + 3]} != Rgba{10, 20, 30, 255}) ++changed;
    EXPECT_EQ(changed, 0);
    finish();

    render();
    EXPECT_LT(pixelAt(inShadow)[0], 10);
    EXPECT_GT(pixelAt(inLight)[0], 60);
    finish();
}

TEST_P(SceneShadowByLight, ClipPlaneCutsCastersOutOfTheDepthPasses) {
    makeLight(GetParam(), 1);
    // Planes keeping what lies below a height: the box hangs at 30 to 50, the floor's top is at 0.
    struct Case {
        const char* name;
        glm::vec4 plane;
        bool boxCasts;
    } cases[] = {{"the box kept", {0, -1, 0, 60}, true}, {"the box cut away", {0, -1, 0, 20}, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        target.begin();
        ofClear(0, 0, 0, 255);
        ofEnableDepthTest();
        ofEnableMeshClipPlane(c.plane);
        for (int j = 0; j < light.getNumShadowDepthPasses(); ++j) {
            light.beginShadowDepthPass(j);
            drawCasterAndFloor();
            light.endShadowDepthPass(j);
        }
        ofDisableMeshClipPlane();
        camera.begin();
        drawCasterAndFloor();
        camera.end();
        ofDisableDepthTest();
        const Rgba behindTheBox = pixelAt(inShadow);
        finish();
        if (c.boxCasts)
            EXPECT_LT(behindTheBox[0], 10);
        else
            EXPECT_GT(behindTheBox[0], 60);
    }
}

TEST_P(SceneShadowByLight, LitProgramShadesAlikeWithItsValuesAsVaryingsOrAsUniforms) {
    makeLight(GetParam(), 0.6f);
    // A second light of the other kind, coloured, on the other side, without a shadow; and
    // highlights, so that every value the lit program reads shows.
    ofLight other;
    other.enable();
    if (GetParam() == LightKind::spot) {
        other.setPointLight();
    } else {
        other.setSpotlight(70, 4);
        other.setOrientation(glm::vec3(-90, 0, 0));
    }
    other.setPosition(120, 150, 40);
    other.setDiffuseColor(ofFloatColor(0.2f, 0.5f, 0.3f, 1));
    other.setSpecularColor(ofFloatColor(0.7f, 0.6f, 0.2f, 1));
    other.setAmbientColor(ofFloatColor(0.05f, 0.1f, 0.02f, 1));
    light.setSpecularColor(ofFloatColor(0.4f, 0.3f, 0.6f, 1));
    material.setSpecularColor(ofFloatColor(0.9f, 0.8f, 0.7f, 1));
    material.setShininess(12);
    auto frame = [&] {
        render();
        std::vector<unsigned char> pixels(targetSize * targetSize * 4);
        glFinish();
        glReadPixels(0, 0, targetSize, targetSize, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        finish();
        return pixels;
    };
    const std::vector<unsigned char> asVaryings = frame();
    ofLimitLitVaryings(0);
    const std::vector<unsigned char> asUniforms = frame();
    ofLimitLitVaryings(-1);
    EXPECT_TRUE(asVaryings == asUniforms);
    int shades = 0;  // the frame shows the lights: many levels, not a flat colour
    std::vector<bool> seen(256 * 256);
    for (size_t i = 0; i < asUniforms.size(); i += 4) {
        const size_t level = asUniforms[i] * 256u + asUniforms[i + 1];
        if (!seen[level]) ++shades;
        seen[level] = true;
    }
    EXPECT_GT(shades, 20);
}

INSTANTIATE_TEST_SUITE_P(PointAndSpot, SceneShadowByLight, ::testing::Values(LightKind::point, LightKind::spot),
                         [](const ::testing::TestParamInfo<LightKind>& info) {
                             return info.param == LightKind::point ? "point" : "spot";
                         });

TEST_F(SceneShadow, ClipPlaneCutsMeshesWhereTheModelTransformPlacesThem) {
    makeLight(LightKind::point, 0);
    // The floor moved 50 to the left spans x = -150 to 50; the plane keeps x >= 0 of the world,
    // which is x >= 50 of the unmoved mesh.
    for (const bool lit : {false, true}) {
        SCOPED_TRACE(lit ? "lit" : "plain colour");
        auto drawFloor = [&](bool cut) {
            target.begin();
            ofClear(0, 0, 0, 255);
            ofEnableDepthTest();
            camera.begin();
            if (cut) ofEnableMeshClipPlane({1, 0, 0, 0});
            if (lit) material.begin();
            ofSetColor(255, 0, 0);
            ofPushMatrix();
            ofTranslate(-50, -10, 0);
            floor.draw();
            ofPopMatrix();
            if (lit) material.end();
            ofDisableMeshClipPlane();
            camera.end();
            ofDisableDepthTest();
        };
        drawFloor(true);
        EXPECT_EQ(pixelAt(glm::vec3(-20, 0, 0)), (Rgba{0, 0, 0, 255}));
        EXPECT_GT(pixelAt(glm::vec3(20, 0, 0))[0], 60);
        finish();
        drawFloor(false);
        EXPECT_GT(pixelAt(glm::vec3(-20, 0, 0))[0], 60);
        finish();
    }
    ofSetColor(255, 255, 255);
}

TEST_F(SceneShadow, FourShadowedSpotLightsLightTheFloor) {
    // More values than the flat varyings can carry: the lit program reads them as uniforms.
    std::vector<std::unique_ptr<ofLight>> spots;
    for (int i = 0; i < 4; ++i) {
        auto spot = std::make_unique<ofLight>();
        spot->enable();
        spot->setSpotlight(80, 0);
        spot->setOrientation(glm::vec3(-90, 0, 0));
        spot->setPosition(lightPosition + glm::vec3(10 * i, 0, 0));
        spot->getShadow().setNearClip(10);
        spot->getShadow().setFarClip(500);
        spot->getShadow().setStrength(1);
        spots.push_back(std::move(spot));
    }
    target.begin();
    ofClear(0, 0, 0, 255);
    ofEnableDepthTest();
    for (const auto& spot : spots) {
        ASSERT_TRUE(spot->shouldRenderShadowDepthPass());
        spot->beginShadowDepthPass(0);
        drawCasterAndFloor();
        spot->endShadowDepthPass(0);
    }
    camera.begin();
    drawCasterAndFloor();
    camera.end();
    ofDisableDepthTest();
    EXPECT_GT(pixelAt(inLight)[0], 60);
    EXPECT_LT(pixelAt(inShadow)[0], 10);
    finish();
}

TEST_F(SceneShadow, FilteredShadowsBlendTheirEdgesAndHardOnesDoNot) {
    makeLight(LightKind::point, 1);
    // A coarse map widens the filtered edge to a few pixels.
    ofShadow::setAllShadowDepthResolutions(24, 24);
    auto countEdgePixels = [&](ofShadowType type) {
        ofShadow::setAllShadowTypes(type);
        render();
        int between = 0;
        for (float x = -10; x <= 90; x += 2) {
            const int shadowed = pixelAt(glm::vec3(x, 0, 0))[0];
            const int lit = pixelAt(glm::vec3(x, 0, 40))[0];  // beside the shadow
            if (shadowed > 0.15f * lit && shadowed < 0.85f * lit) ++between;
        }
        finish();
        return between;
    };
    EXPECT_EQ(countEdgePixels(OF_SHADOW_TYPE_HARD), 0);
    EXPECT_GT(countEdgePixels(OF_SHADOW_TYPE_PCF_LOW), 0);
}

TEST_F(SceneShadow, DisabledLightNeitherLightsNorAsksForDepthPasses) {
    makeLight(LightKind::point, 1);
    EXPECT_TRUE(light.shouldRenderShadowDepthPass());
    light.disable();
    EXPECT_FALSE(light.shouldRenderShadowDepthPass());
    render();
    EXPECT_EQ(pixelAt(inLight), (Rgba{0, 0, 0, 255}));
    finish();
}

TEST_F(SceneShadow, MeshDrawsItsCurrentListsAndCopiesKeepTheirOwnBuffers) {
    // Plain colour drawing under a y-down screen view: a triangle over the left half.
    auto triangle = [](float x0, float x1) {
        ofMesh m;
        for (const glm::vec3& p : {glm::vec3(x0, 0, 0), glm::vec3(x1, 0, 0), glm::vec3(x0, targetSize * 2.f, 0)})
            m.addVertex(p);
        return m;
    };
    auto pixel = [](int x, int y) {
        unsigned char c[4] = {};
        glFinish();
        glReadPixels(x, targetSize - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, c);
        return Rgba{c[0], c[1], c[2], c[3]};
    };
    const Rgba black{0, 0, 0, 255}, red{255, 0, 0, 255};
    target.begin();
    ofSetColor(255, 0, 0);
    ofMesh mesh = triangle(0, 32);
    ofClear(0, 0, 0, 255);
    mesh.draw();
    EXPECT_EQ(pixel(4, 10), red);
    EXPECT_EQ(pixel(60, 10), black);

    // Refilled: the next draw shows the new lists.
    const ofMesh wider = triangle(32, 96);
    mesh.clear();
    for (const glm::vec3& v : wider.getVertices()) mesh.addVertex(v);
    ofClear(0, 0, 0, 255);
    mesh.draw();
    EXPECT_EQ(pixel(4, 10), black);
    EXPECT_EQ(pixel(40, 10), red);

    // A copy outlives its original and still draws from buffers of its own.
    auto copy = std::make_unique<ofMesh>(mesh);
    mesh = triangle(0, 32);
    ofClear(0, 0, 0, 255);
    copy->draw();
    EXPECT_EQ(pixel(40, 10), red);
    EXPECT_EQ(pixel(4, 10), black);
    {
        const ofMesh gone = *copy;
        gone.draw();
    }
    ofClear(0, 0, 0, 255);
    copy->draw();
    EXPECT_EQ(pixel(40, 10), red);

    // Indices past the vertices draw nothing.
    ofMesh broken = triangle(0, 32);
    for (uint32_t i : {0u, 1u, 7u}) broken.addIndex(i);
    ofClear(0, 0, 0, 255);
    broken.draw();
    EXPECT_EQ(pixel(4, 10), black);
    ofSetColor(255, 255, 255);
    target.end();
}
}  // namespace

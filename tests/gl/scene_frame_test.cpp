// Soft-body frames on the software renderer, drawn by the show's scene from two small bodies
// (octahedra) with the show's lights, materials, floor and camera.
#include "gl_test.h"
#include "ofFbo.h"
#include "render/soft_scene.h"
#include "render/soft_scene_lights.h"
#include "render/soft_scene_timeline.h"
#include "softbody/show_bodies.h"
#include <array>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
using Rgba = std::array<int, 4>;

constexpr int frameWidth = 160;
constexpr int frameHeight = 90;
const std::string octahedronPath = std::string(SHOW_TEST_FIXTURES) + "/scene/octahedron.asc";
// The bodies stand this far left and right of the origin (unscaled), as after the first
// frames of pushing apart.
constexpr float bodyOffset = 1.3f;
constexpr float bodyScale = 20.3f;

class SceneFrame : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        target.allocate(frameWidth, frameHeight, GL_RGBA8);
        createSceneLights(scene.lights);
        scene.floorMesh = makeFloorMesh();
        for (CSoftVertex& v : bodyA.vertices) v.position = v.position + CVector(bodyOffset, 0, 0);
        for (CSoftVertex& v : bodyB.vertices) v.position = v.position + CVector(-bodyOffset, 0, 0);
        // The step's force pass leaves the vertex normals the scene draws with.
        bodyA.computeForces();
        bodyB.computeForces();
    }

    // One frame into the target, cleared first as every frame is; returns its pixels, bottom
    // row first.
    std::vector<unsigned char> renderFrame(float showTime, const ofTexture& slide = ofTexture()) {
        scene.closingSlide = slide;
        target.begin();
        ofClear(60, 60, 60, 255);
        scene.draw(bodyA, bodyB, showTime, frameWidth, frameHeight);
        std::vector<unsigned char> pixels(frameWidth * frameHeight * 4);
        glFinish();
        glReadPixels(0, 0, frameWidth, frameHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        target.end();
        ofSetColor(255, 255, 255);
        return pixels;
    }

    // Where the camera shows a body, in GL's bottom-up pixel rows: a little below and left of
    // its centre, clear of the highlights.
    glm::ivec2 bodyPixel(float side) const {
        const glm::vec4 clip = scene.camera.getProjectionMatrix(static_cast<float>(frameWidth) / frameHeight) *
                               scene.camera.getViewMatrix() * glm::vec4(side * bodyOffset * bodyScale, 0, 0, 1);
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        return {static_cast<int>((ndc.x * 0.5f + 0.5f) * frameWidth) - 6,
                static_cast<int>((ndc.y * 0.5f + 0.5f) * frameHeight) - 6};
    }

    static Rgba at(const std::vector<unsigned char>& pixels, glm::ivec2 p) {
        const unsigned char* c = &pixels[(p.y * frameWidth + p.x) * 4];
        return {c[0], c[1], c[2], c[3]};
    }

    ofFbo target;
    SoftScene scene;
    CSoftObject bodyA{CVector(2, 0, 0), CVector(0, 0, 0), 1.25f, 1.f, showSpringStiffness, showSpringDamping,
                      octahedronPath.c_str()};
    CSoftObject bodyB{CVector(-2, 0, 0), CVector(0, 0, 0), 1.25f, 1.f, showSpringStiffness, showSpringDamping,
                       octahedronPath.c_str()};
};

TEST_F(SceneFrame, BothBodiesAreLitRedTowardsPinkOverTheFloor) {
    const struct {
        float time;
        float greenOverRed;  // the material's b / 0.7, give or take the highlights
    } cases[] = {{243.f, 0.02f}, {274.f, 0.91f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.time);
        const std::vector<unsigned char> frame = renderFrame(c.time);
        const Rgba corner = at(frame, {2, 2});
        for (float side : {-1.f, 1.f}) {
            const Rgba body = at(frame, bodyPixel(side));
            EXPECT_GT(body[0], 80);
            EXPECT_GT(body[0], corner[0] + 40);  // stands out from the dark floor behind
            EXPECT_NEAR(body[1], body[2], 2);      // green and blue move together
            EXPECT_NEAR(static_cast<float>(body[1]) / body[0], c.greenOverRed, 0.12f);
        }
        EXPECT_NEAR(corner[0], corner[1], 2);  // the floor stays grey
        EXPECT_NEAR(corner[1], corner[2], 2);
    }
}

TEST_F(SceneFrame, ShadowsOnlyDarkenAndTheTurnedCastersShadeTheBodies) {
    renderFrame(250.f);  // places the camera from the built meshes
    const std::vector<unsigned char> shadowed = renderFrame(250.f);
    for (auto& light : scene.lights) light->getShadow().setStrength(0);
    const std::vector<unsigned char> unshadowed = renderFrame(250.f);

    int darker = 0;
    for (size_t i = 0; i < shadowed.size(); i += 4) {
        for (int k = 0; k < 3; ++k) ASSERT_LE(shadowed[i + k], unshadowed[i + k] + 1) << "pixel " << i / 4;
        if (shadowed[i] + 3 < unshadowed[i]) ++darker;
    }
    // The turned floor slab stands between both lights and the bodies.
    const Rgba body = at(shadowed, bodyPixel(1));
    const Rgba bodyUnshadowed = at(unshadowed, bodyPixel(1));
    EXPECT_LT(body[0], bodyUnshadowed[0] - 3);
    EXPECT_GT(darker, 50);
}

TEST_F(SceneFrame, ClosingSlideBrightensTheFrameRightOfItsEdge) {
    const unsigned char white[4 * 4 * 4] = {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                                            255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                                            255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255,
                                            255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255};
    ofTexture slide;
    slide.loadData(white, 4, 4, 4);
    renderFrame(259.f);
    const std::vector<unsigned char> plain = renderFrame(259.f);
    const std::vector<unsigned char> withSlide = renderFrame(259.f, slide);
    const ClosingSlide expected = closingSlideAt(259.f, frameWidth);
    ASSERT_TRUE(expected.visible);
    const int edge = static_cast<int>(expected.x);
    for (int y : {5, frameHeight / 2, frameHeight - 5}) {
        SCOPED_TRACE(y);
        const Rgba left = at(withSlide, {edge - 3, y}), leftPlain = at(plain, {edge - 3, y});
        const Rgba right = at(withSlide, {edge + 3, y}), rightPlain = at(plain, {edge + 3, y});
        EXPECT_EQ(left, leftPlain);
        // White at alpha 63 over what is there.
        EXPECT_NEAR(right[0], rightPlain[0] + (255 - rightPlain[0]) * expected.alpha / 255.f, 2);
    }
    // No slide once the first window has ended, also in the second one.
    const std::vector<unsigned char> late = renderFrame(272.f, slide);
    EXPECT_EQ(late, renderFrame(272.f));
}

TEST_F(SceneFrame, LeavesDepthTestAndCullingOffAndTheTargetBound) {
    renderFrame(243.f);
    target.begin();
    GLint framebuffer = 0, viewport[4] = {};
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    scene.closingSlide = ofTexture();
    scene.draw(bodyA, bodyB, 243.f, frameWidth, frameHeight);
    GLint after = 0, frontFace = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &after);
    glGetIntegerv(GL_VIEWPORT, viewport);
    glGetIntegerv(GL_FRONT_FACE, &frontFace);
    EXPECT_EQ(after, framebuffer);
    EXPECT_EQ(viewport[2], frameWidth);
    EXPECT_EQ(viewport[3], frameHeight);
    EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_FALSE(glIsEnabled(GL_CULL_FACE));
    EXPECT_EQ(frontFace, GL_CW);  // the main pass's front face stays set
    EXPECT_EQ(scene.bodyMeshA.getNumVertices(), bodyA.triangles.size() * 3);
    EXPECT_EQ(scene.bodyMeshB.getNumVertices(), bodyB.triangles.size() * 3);
    target.end();
    glFrontFace(GL_CCW);
}
}  // namespace

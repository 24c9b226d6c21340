// The soft-body scene drawn as on a software renderer (only what shows) against the full
// drawing, with the show's own bodies stepped to moments of both windows: touching, parted,
// with the closing slide over them, pinker in the second window. Before each lean frame the
// shadow maps are set to depth 0, so that any texel it reads but did not render puts its pixel
// in full shadow and shows as a difference. Likewise the target holds a colour and the nearest
// depth before each lean frame, which clears for itself.
#include "gl_test.h"
#include "internal/ofLightingState.h"
#include "ofFbo.h"
#include "phase_table.h"
#include "render/soft_scene.h"
#include "show_random.h"
#include "show_state.h"
#include "softbody/show_bodies.h"
#include "softbody/soft_frame.h"
#include <cmath>
#include <cstdlib>
#include <gtest/gtest.h>
#include <vector>

namespace {
constexpr int screenWidth = 1280;
constexpr int screenHeight = 720;

class SceneWhatShows : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        target.allocate(screenWidth, screenHeight, GL_RGBA8);
        scene.setup();  // the lights and the floor, as the show makes them
        // A slide of stripes, so that its place and alpha show wherever it lies, in a block;
        // around it transparent texels of a colour that must not show.
        std::vector<unsigned char> slide(static_cast<size_t>(screenWidth) * screenHeight * 4);
        for (size_t i = 0; i < slide.size(); ++i) {
            const int x = static_cast<int>(i / 4 % screenWidth), y = static_cast<int>(i / 4 / screenWidth);
            const bool inBlock = x >= 100 && x < 400 && y >= 150 && y < 500;
            slide[i] = inBlock ? ((i / 4 / 7) % 2 ? 255 : 40) : (i % 4 == 3 ? 0 : 200);
        }
        scene.closingSlide.loadData(slide.data(), screenWidth, screenHeight, 4);
        scene.closingSlideVisible = visibleAreaOf(slide.data(), screenWidth, screenHeight);
    }

    // Steps the bodies as the show does, one step per tick of show time.
    void stepTo(float showTime) {
        const int target = static_cast<int>(std::lround((showTime - softSceneStart) * ticksPerSecond));
        for (; steps < target; ++steps) stepSoftBodies(bodyA, bodyB, softBodyTimeStep, pressurePhase, random);
    }

    static void fillShadowMapsWithNearestDepth() {
        const float nearest = 0;
        for (const ofLightData* light : ofRegisteredLights())
            if (light->map.texture) glClearTexImage(light->map.texture, 0, GL_DEPTH_COMPONENT, GL_FLOAT, &nearest);
    }

    std::vector<unsigned char> renderFrame(float showTime, bool onlyWhatShows) {
        scene.drawOnlyWhatShows = onlyWhatShows;
        target.begin();
        if (onlyWhatShows) {
            // Drawing only what shows, the scene clears for itself: neither the colour nor the
            // depth the frame held before may show through.
            glClearDepth(0);
            ofClear(200, 30, 90, 255);
            glClearDepth(1);
        } else {
            ofClear(60, 60, 60, 255);
        }
        scene.draw(bodyA, bodyB, showTime, screenWidth, screenHeight);
        std::vector<unsigned char> pixels(static_cast<size_t>(screenWidth) * screenHeight * 4);
        glFinish();
        glReadPixels(0, 0, screenWidth, screenHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        target.end();
        ofSetColor(255, 255, 255);
        return pixels;
    }

    // Pixels more than a level apart in any channel.
    static int pixelsApart(const std::vector<unsigned char>& lean, const std::vector<unsigned char>& full) {
        int apart = 0;
        for (size_t i = 0; i < full.size(); i += 4) {
            int most = 0;
            for (int c = 0; c < 4; ++c) most = std::max(most, std::abs(lean[i + c] - full[i + c]));
            if (most > 1) ++apart;
        }
        return apart;
    }

    static int litPixels(const std::vector<unsigned char>& frame) {
        int lit = 0;
        for (size_t i = 0; i < frame.size(); i += 4)
            if (frame[i] > 60) ++lit;
        return lit;
    }

    ofFbo target;
    SoftScene scene;
    CSoftObject bodyA = makeShowBody(ShowBody::A, showMeshFile);
    CSoftObject bodyB = makeShowBody(ShowBody::B, showMeshFile);
    float pressurePhase = ShowState{}.pressurePhase;
    ShowRandom random{showBodyRandomSeed};
    int steps = 0;
};

TEST_F(SceneWhatShows, StaysWithinOneLevelOfTheFullDrawing) {
    // Bodies pressed together, parting, under the closing slide, in the second window.
    for (float showTime : {246.f, 252.f, 259.f, 266.f, 273.f}) {
        SCOPED_TRACE(showTime);
        stepTo(showTime);
        renderFrame(showTime, true);  // places the camera from these bodies' meshes
        fillShadowMapsWithNearestDepth();
        const std::vector<unsigned char> lean = renderFrame(showTime, true);
        const std::vector<unsigned char> full = renderFrame(showTime, false);
        // None measured at any of these moments on llvmpipe with 0, 1 or 4 threads, 4 seen once;
        // the shadow maps' areas cut by 11 % on each side put 454 apart at 266 s.
        EXPECT_LE(pixelsApart(lean, full), 32);
        EXPECT_GT(litPixels(full), screenWidth * screenHeight / 20);  // the bodies are in view
    }
}

TEST_F(SceneWhatShows, HidesWhatSinksBelowTheFloorAsTheFullDrawingDoes) {
    // The floor's top is 40 units below the bodies' origin, 1.97 in the meshes' units: lowered
    // by 2.5, the bodies sink through it by a third of their height.
    constexpr float showTime = 252.f;
    stepTo(showTime);
    for (CSoftObject* body : {&bodyA, &bodyB}) {
        for (CSoftVertex& v : body->vertices) v.position = v.position + CVector(0, -2.5f, 0);
        body->computeForces();
    }
    renderFrame(showTime, true);  // places the camera from the lowered meshes
    const std::vector<unsigned char> lean = renderFrame(showTime, true);
    const std::vector<unsigned char> full = renderFrame(showTime, false);
    // A floor left out around the bodies put 20000 pixels apart here.
    EXPECT_LE(pixelsApart(lean, full), 32);
    EXPECT_GT(litPixels(full), screenWidth * screenHeight / 20);
}
}  // namespace

// The lean soft-body frame through the sampled screen with its samples cleared, drawn and
// resolved only in the frame's shown areas (the rest of the screen cleared at one sample) against
// the same frame resolved whole: byte for byte, with the show's own bodies at moments of both
// windows, a closing slide whose visible block reaches past the bodies, and a screen that held
// another colour before.
#include "gl_test.h"
#include "ofAppRunner.h"
#include "ofFbo.h"
#include "phase_table.h"
#include "render/sampled_screen.h"
#include "render/soft_scene.h"
#include "show_random.h"
#include "show_state.h"
#include "softbody/show_bodies.h"
#include "softbody/soft_frame.h"
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

namespace {
constexpr int sampledWidth = 1280;
constexpr int sampledHeight = 720;

class SampledSceneArea : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        screen.allocate(sampledWidth, sampledHeight, GL_RGBA8);
        sampled.setup(sampledWidth, sampledHeight, 4);
        scene.setup();
        scene.drawOnlyWhatShows = true;
        // Opaque stripes in a block on the slide's right, transparent texels around it.
        std::vector<unsigned char> slide(static_cast<size_t>(sampledWidth) * sampledHeight * 4);
        for (size_t i = 0; i < slide.size(); ++i) {
            const int x = static_cast<int>(i / 4 % sampledWidth), y = static_cast<int>(i / 4 / sampledWidth);
            const bool inBlock = x >= 300 && x < 500 && y >= 100 && y < 600;
            slide[i] = inBlock ? ((i / 4 / 5) % 2 ? 255 : 40) : (i % 4 == 3 ? 0 : 200);
        }
        scene.closingSlide.loadData(slide.data(), sampledWidth, sampledHeight, 4);
        scene.closingSlideVisible = visibleAreaOf(slide.data(), sampledWidth, sampledHeight);
        backgroundAuto = ofGetBackgroundAuto();
        ofSetBackgroundAuto(false);  // as on the processor path, where the lean scene is drawn
    }

    void TearDown() override {
        ofSetBackgroundAuto(backgroundAuto);
        GlTest::TearDown();
    }

    void stepTo(float showTime) {
        const auto secondsIn = [showTime](float start, float end) { return std::clamp(showTime, start, end) - start; };
        const float seconds = secondsIn(softSceneStart, softSceneEnd) + secondsIn(secondSoftSceneStart, secondSoftSceneEnd);
        const int target = static_cast<int>(std::lround(seconds * ticksPerSecond));
        for (; steps < target; ++steps) stepSoftBodies(bodyA, bodyB, softBodyTimeStep, pressurePhase, random);
    }

    // One frame onto a screen that held a colour the frame must not show; its pixels.
    std::vector<unsigned char> renderFrame(float showTime, bool onlyItsArea) {
        screen.begin();
        ofClear(200, 30, 90, 255);
        scene.prepare(bodyA, bodyB);
        const ScreenAreas areas = onlyItsArea ? scene.shownAreas(showTime, sampledWidth, sampledHeight)
                                              : ScreenAreas{{0, 0, sampledWidth, sampledHeight}};
        sampled.drawInside(areas, [&] { scene.draw(showTime, sampledWidth, sampledHeight); });
        std::vector<unsigned char> pixels(static_cast<size_t>(sampledWidth) * sampledHeight * 4);
        glFinish();
        glReadPixels(0, 0, sampledWidth, sampledHeight, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        screen.end();
        ofSetColor(255, 255, 255);
        lastAreas = areas;
        return pixels;
    }

    static int pixelsDiffering(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
        int differing = 0;
        for (size_t i = 0; i < a.size(); i += 4)
            if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2] || a[i + 3] != b[i + 3]) ++differing;
        return differing;
    }

    ofFbo screen;
    SampledScreen sampled;
    SoftScene scene;
    CSoftObject bodyA = makeShowBody(ShowBody::A, showMeshFile);
    CSoftObject bodyB = makeShowBody(ShowBody::B, showMeshFile);
    float pressurePhase = ShowState{}.pressurePhase;
    ShowRandom random{showBodyRandomSeed};
    int steps = 0;
    bool backgroundAuto = true;
    ScreenAreas lastAreas;
};

TEST_F(SampledSceneArea, ResolvingOnlyTheShownAreasGivesTheFrameResolvedWhole) {
    // Touching, parted under the slide at its brightest and fading, in the second window; and
    // whether the moment's bodies and slide lie apart enough to be cleared and resolved apart.
    const struct {
        float showTime;
        bool apart;
    } moments[] = {{250.f, false}, {259.f, true}, {265.f, true}, {273.f, true}};
    for (const auto& moment : moments) {
        SCOPED_TRACE(moment.showTime);
        stepTo(moment.showTime);
        renderFrame(moment.showTime, true);  // places the camera from these bodies' meshes
        const std::vector<unsigned char> part = renderFrame(moment.showTime, true);
        const ScreenAreas areas = lastAreas;
        const std::vector<unsigned char> whole = renderFrame(moment.showTime, false);
        EXPECT_EQ(pixelsDiffering(part, whole), 0);
        // Only a part was cleared, drawn and resolved.
        long pixels = 0;
        for (const ScreenArea& area : areas) pixels += static_cast<long>(area.width) * area.height;
        EXPECT_LT(pixels, sampledWidth * sampledHeight);
        EXPECT_EQ(areas.size() > 1, moment.apart);
    }
}
}  // namespace

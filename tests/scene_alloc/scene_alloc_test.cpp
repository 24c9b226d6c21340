// Draws soft-body frames of the show's bodies, as a graphics card draws them and as a software
// renderer does (only what shows, its four samples in the shown areas alone), and fails if any
// frame after the first ones allocated memory: the meshes keep their storage, the programs,
// shadow maps and the sampled frame buffer are made once, the shown areas are held in place.
#include <cstdio>

#include "../counting_new.h"
#include "ofAppRunner.h"
#include "ofGraphics.h"
#include "render/sampled_screen.h"
#include "render/soft_scene.h"
#include "render/soft_scene_lights.h"
#include "softbody/show_bodies.h"

namespace {
constexpr int width = 160;
constexpr int height = 90;
}  // namespace

int main() {
    ofGLWindowSettings settings;
    settings.setSize(width, height);
    settings.visible = false;
    auto window = ofCreateWindow(settings);
    ofEnableAlphaBlending();

    SoftScene scene;
    createSceneLights(scene.lights);
    scene.floorMesh = makeFloorMesh();
    CSoftObject a = makeShowBody(ShowBody::A, showMeshIn(SHOW_BIN_DIR).c_str());
    CSoftObject b = makeShowBody(ShowBody::B, showMeshIn(SHOW_BIN_DIR).c_str());
    const unsigned char grey[4] = {128, 128, 128, 255};
    scene.closingSlide.loadData(grey, 1, 1, 4);
    if (allocationCount == 0) {
        printf("setting up was not counted: operator new is not replaced\n");
        return 1;
    }

    SampledScreen sampled;
    sampled.setup(width, height, 4);
    auto frame = [&](float showTime) {
        ofSetupScreenView(width, height);
        scene.prepare(a, b);
        sampled.drawInside(scene.shownAreas(showTime, width, height), [&] { scene.draw(showTime, width, height); });
    };
    long during = 0;
    for (bool onlyWhatShows : {false, true}) {
        scene.drawOnlyWhatShows = onlyWhatShows;
        // The first frames build the meshes, programs and shadow maps, and let the driver
        // compile what it compiles on first use (the slide's drawing among it).
        frame(242.6f);
        frame(258.5f);
        const long before = allocationCount;
        for (float t : {243.f, 259.f, 272.f}) frame(t);
        during = allocationCount - before;
        printf("allocationCount during 3 soft-body frames after the first two%s: %ld\n",
               onlyWhatShows ? ", drawing only what shows" : "", during);
        if (during != 0) return 1;
    }
    return 0;
}

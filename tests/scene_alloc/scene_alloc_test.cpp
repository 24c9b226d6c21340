// Draws soft-body frames of the show's bodies and fails if any frame after the first ones
// allocated memory: the meshes keep their storage, the programs and shadow maps are made once.
#include <cstdio>

#include "../counting_new.h"
#include "ofAppRunner.h"
#include "ofGraphics.h"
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

    auto frame = [&](float showTime) {
        ofSetupScreenView(width, height);
        scene.draw(a, b, showTime, width, height);
    };
    // The first frames build the meshes, programs and shadow maps, and let the driver
    // compile what it compiles on first use (the slide's drawing among it).
    frame(242.6f);
    frame(258.5f);
    const long before = allocationCount;
    for (float t : {243.f, 259.f, 272.f}) frame(t);
    const long during = allocationCount - before;
    printf("allocationCount during 3 soft-body frames after the first two: %ld\n", during);
    return during == 0 ? 0 : 1;
}

// Milliseconds per soft-body frame at 1920 x 1080 (or OF_BENCH_SIZE), offscreen, finished on the GPU (glFinish)
// before the clock stops, and its parts. Run with SDL_VIDEODRIVER=offscreen.
// The window is the show's kind (multisampled where the driver offers it); OF_BENCH_SAMPLES=0
// asks for a plain one. Both the wall time and the whole process's CPU time are reported:
// the software renderer's threads do the drawing.
#include "../bench_window.h"
#include "ofAppRunner.h"
#include "ofGraphics.h"
#include "render/body_meshes.h"
#include "render/soft_scene.h"
#include "render/soft_scene_lights.h"
#include "softbody/show_bodies.h"
#include <benchmark/benchmark.h>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
// OF_BENCH_SIZE=WxH draws at another size, e.g. 1280x720, the size the live figures use.
struct BenchSize {
    int width = 1920, height = 1080;
};
BenchSize benchSize() {
    BenchSize size;
    if (const char* asked = std::getenv("OF_BENCH_SIZE")) std::sscanf(asked, "%dx%d", &size.width, &size.height);
    return size;
}
const int screenWidth = benchSize().width;
const int screenHeight = benchSize().height;
constexpr float showTime = 259.f;  // with the closing slide

struct Scene {
    CSoftObject bodyA = makeShowBody(ShowBody::A, showMeshIn(SHOW_BIN_DIR).c_str());
    CSoftObject bodyB = makeShowBody(ShowBody::B, showMeshIn(SHOW_BIN_DIR).c_str());
    SoftScene scene;

    Scene() {
        createSceneLights(scene.lights);
        scene.floorMesh = makeFloorMesh();
        // Side by side, as a few frames into the first window.
        for (CSoftVertex& v : bodyA.vertices) v.position = v.position + CVector(1.3f, 0, 0);
        for (CSoftVertex& v : bodyB.vertices) v.position = v.position + CVector(-1.3f, 0, 0);
        bodyA.computeForces();
        bodyB.computeForces();
        std::vector<unsigned char> picture(static_cast<size_t>(screenWidth) * screenHeight * 4, 200);
        scene.closingSlide.loadData(picture.data(), screenWidth, screenHeight, 4);
        startFrame();
        scene.draw(bodyA, bodyB, showTime, screenWidth, screenHeight);  // builds the programs and the shadow maps
        glFinish();
    }

    // What the main loop does before draw: the screen set-up and the clear, which a scene
    // drawing only what shows does itself.
    static void startFrame(bool sceneClears = false) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        ofSetupScreenView(screenWidth, screenHeight);
        if (sceneClears) return;
        glClearColor(60 / 255.f, 60 / 255.f, 60 / 255.f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
};

Scene& scene() {
    openBenchWindow(screenWidth, screenHeight, "OF_BENCH_SAMPLES");
    static Scene s;
    return s;
}

// Arg 0: the full drawing; 1: only what shows, as on a software renderer.
void wholeFrame(benchmark::State& state) {
    Scene& s = scene();
    s.scene.drawOnlyWhatShows = state.range(0) != 0;
    for (auto _ : state) {
        Scene::startFrame(s.scene.drawOnlyWhatShows);
        s.scene.draw(s.bodyA, s.bodyB, showTime, screenWidth, screenHeight);
        glFinish();
    }
}

void depthPasses(benchmark::State& state) {
    Scene& s = scene();
    Scene::startFrame();
    ofEnableDepthTest();
    for (auto _ : state) {
        for (const auto& light : s.scene.lights) {
            for (int j = 0; j < light->getNumShadowDepthPasses(); ++j) {
                light->beginShadowDepthPass(j);
                s.scene.drawBodies(showTime);
                light->endShadowDepthPass(j);
            }
        }
        glFinish();
    }
    ofDisableDepthTest();
}

void mainPass(benchmark::State& state) {
    Scene& s = scene();
    for (auto _ : state) {
        Scene::startFrame();
        ofEnableDepthTest();
        s.scene.camera.begin();
        s.scene.drawBodies(showTime);
        s.scene.camera.end();
        ofDisableDepthTest();
        glFinish();
    }
}

// The two meshes rebuilt from the bodies and sent to the GPU (drawn into one pixel).
void meshRebuildAndUpload(benchmark::State& state) {
    Scene& s = scene();
    Scene::startFrame();
    glViewport(0, 0, 1, 1);
    for (auto _ : state) {
        rebuildBodyMesh(s.scene.bodyMeshA, s.bodyA);
        rebuildBodyMesh(s.scene.bodyMeshB, s.bodyB);
        s.scene.bodyMeshA.draw();
        s.scene.bodyMeshB.draw();
        glFinish();
    }
    glViewport(0, 0, screenWidth, screenHeight);
}

void meshRebuild(benchmark::State& state) {
    Scene& s = scene();
    for (auto _ : state) {
        rebuildBodyMesh(s.scene.bodyMeshA, s.bodyA);
        rebuildBodyMesh(s.scene.bodyMeshB, s.bodyB);
        benchmark::DoNotOptimize(s.scene.bodyMeshA.getVertices().data());
    }
}
}  // namespace

BENCHMARK(wholeFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(depthPasses)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(mainPass)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(meshRebuildAndUpload)->Unit(benchmark::kMillisecond)->UseRealTime()->MeasureProcessCPUTime();
BENCHMARK(meshRebuild)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();

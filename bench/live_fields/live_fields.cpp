// Frames per second of the live show with its fields on one path: the real ofApp in a window
// on a display, with the real clock, the show clock jumped ahead to a moment (as pressing '/'
// that many times would), then frames counted over some seconds of wall time. A moment in a
// soft-body window finds the bodies stepped to it from the window's start, as in the show.
// Run from bin/ under a display, e.g.:
//   xvfb-run -a -s "-screen 0 1280x720x24" ../build/bench/live_fields/live_fields cpu 150 20
// arguments: gpu|cpu|auto, show time to jump to (default 150: the second reaction-diffusion
// part), seconds to count (default 20). OF_SIMD_NO_AVX512=1 runs the AVX2 code most viewers'
// machines run; the line names the vector target.
#include "ofApp.h"
#include "phase_table.h"
#include "softbody/show_bodies.h"
#include "softbody/soft_frame.h"
#include "live_window.h"
#include "ofVectorTargets.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>

namespace {
// Processor seconds of every thread of the process (the renderer's, the twins' workers).
double processSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}
// The bodies as the show leaves them at `showTime`: one step a tick of each
// soft-body window before it (a jump otherwise starts them afresh where it lands).
void stepBodiesTo(ofApp& app, float showTime) {
    const auto secondsIn = [showTime](float start, float end) { return std::clamp(showTime, start, end) - start; };
    const float seconds = secondsIn(softSceneStart, softSceneEnd) + secondsIn(secondSoftSceneStart, secondSoftSceneEnd);
    if (seconds <= 0) return;
    app.softBodyRandom.seed(showBodyRandomSeed);
    app.state.softRandomSeeded = true;
    for (long i = std::lround(seconds * ticksPerSecond); i > 0; --i)
        stepSoftBodies(app.softBodyA, app.softBodyB, softBodyTimeStep, app.state.pressurePhase, app.softBodyRandom);
}
}  // namespace

int main(int argc, char** argv) {
    FieldPathRequest request = FieldPathRequest::Auto;
    if (argc > 1 && !fieldPathRequestNamed(argv[1], request)) {
        std::fprintf(stderr, "live_fields: the path is auto, gpu or cpu, not '%s'\n", argv[1]);
        return 2;
    }
    const float jumpTo = argc > 2 ? static_cast<float>(std::atof(argv[2])) : 150.f;
    const double seconds = argc > 3 ? std::atof(argv[3]) : 20;

    ofSetDataPathRoot("../");
    auto window = ofCreateWindow(liveWindowSettings());
    auto app = std::make_shared<ofApp>(readBodyMesh(showMeshFile));
    app->requestFieldPath(request);
    ofRunApp(window, app);
    app->startAt(jumpTo);
    stepBodiesTo(*app, jumpTo);
    const bool onProcessor = app->mode().fieldPath == FieldPath::Cpu;
    GLint samples = 0;
    glGetIntegerv(GL_SAMPLES, &samples);

    // A few frames to settle, then the count.
    for (int i = 0; i < 5 && ofRunFrame(); ++i) {
    }
    const double begin = ofGetElapsedTimed();
    const double cpuBegin = processSeconds();
    const float showBegin = app->state.showTime;
    long frames = 0;
    while (ofGetElapsedTimed() - begin < seconds && ofRunFrame()) ++frames;
    const double elapsed = ofGetElapsedTimed() - begin;
    const double cpu = processSeconds() - cpuBegin;
    // Processor seconds per frame tell more than frames per second on a machine shared with other work.
    std::printf("fields on the %s (%s), %dx%d window with %d samples, show time %.1f to %.1f s: %ld frames in %.1f s, "
                "%.2f frames/s, %.3f processor s/frame, stepsPerFrame %d\n",
                onProcessor ? "processor" : "GL renderer", ofVectorTargetName(), ofGetWindowWidth(), ofGetWindowHeight(), samples, showBegin,
                app->state.showTime, frames, elapsed, frames / elapsed, frames ? cpu / frames : 0.0, app->state.stepsPerFrame);
    ofExitApp();
    return 0;
}

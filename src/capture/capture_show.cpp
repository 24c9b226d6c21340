#include "capture_show.h"
#include "capture_window.h"
#include <chrono>
#include <epoxy/gl.h>

namespace {
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }
}  // namespace

void TimedShow::update() {
    const Clock::time_point start = Clock::now();
    ofApp::update();
    glFinish();
    lastUpdateSeconds = secondsSince(start);
}

void TimedShow::draw() {
    const Clock::time_point start = Clock::now();
    ofApp::draw();
    glFinish();
    lastDrawSeconds = secondsSince(start);
}

double startShowForCapture(std::shared_ptr<ofApp> app, const CapturePlan& plan) {
    ofSetDataPathRoot("../");
    ofClockUseVirtualTime(1.0 / plan.fps);
    auto window = ofCreateWindow(captureWindowSettings(plan.width, plan.height));
    ofApp& show = *app;
    show.fieldPathRequest = plan.fields;
    ofRunApp(window, std::move(app));
    // setup() starts the music and then the show clock at the same instant; moving both keeps
    // pictures and music in step.
    show.startAt(plan.showClockStart());
    return show.state.showStart;
}

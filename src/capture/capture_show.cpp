#include "capture_show.h"
#include "capture_clock.h"
#include "capture_window.h"
#include <epoxy/gl.h>

void TimedShow::update() {
    const CaptureClock::time_point start = CaptureClock::now();
    ofApp::update();
    glFinish();
    lastUpdateSeconds = secondsSince(start);
}

void TimedShow::draw() {
    const CaptureClock::time_point start = CaptureClock::now();
    ofApp::draw();
    glFinish();
    lastDrawSeconds = secondsSince(start);
}

double startShowForCapture(std::shared_ptr<ofApp> app, const CapturePlan& plan) {
    ofSetDataPathRoot("../");
    ofClockUseVirtualTime(1.0 / plan.fps);
    auto window = ofCreateWindow(captureWindowSettings(plan.width, plan.height));
    ofApp& show = *app;
    show.requestFieldPath(plan.fields);
    ofRunApp(window, std::move(app));
    // setup() starts the music and then the show clock at the same instant; moving both keeps
    // pictures and music in step.
    show.startAt(plan.showClockStart());
    return show.showClockZero();
}

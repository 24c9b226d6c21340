#include "capture_show.h"
#include "show_state.h"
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

double startShowForCapture(std::shared_ptr<ofApp> app, int width, int height, int fps, double showClockStart) {
    ofSetDataPathRoot("../");
    ofClockUseVirtualTime(1.0 / fps);
    ofGLWindowSettings settings;
    settings.title = "";
    settings.windowMode = OF_WINDOW;
    settings.setSize(width, height);
    settings.setGLVersion(4, 1);
    settings.visible = false;
    auto window = ofCreateWindow(settings);
    ofApp& show = *app;
    ofRunApp(window, std::move(app));
    // setup() starts the music and then the show clock at the same instant; a capture that
    // starts later in the show moves both, so that pictures and music stay in step.
    showStart -= static_cast<float>(showClockStart);
    show.music.setPositionMS(static_cast<int>(showClockStart * 1000));
    return showStart;
}

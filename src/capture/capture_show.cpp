#include "capture_show.h"
#include "ofApp.h"
#include "show_state.h"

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

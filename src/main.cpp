#include "ofApp.h"

int main() {
    ofSetDataPathRoot("../");
    ofGLWindowSettings settings;
    settings.title = "";
    settings.windowMode = OF_FULLSCREEN;
    settings.setSize(3840, 2160);
    settings.setGLVersion(4, 1);
    auto window = ofCreateWindow(settings);
    ofRunApp(window, std::make_shared<ofApp>());
    ofRunMainLoop();
    return 0;
}

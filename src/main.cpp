#include "ofApp.h"
#include "live_window.h"

int main() {
    ofSetDataPathRoot("../");
    auto window = ofCreateWindow(liveWindowSettings());
    ofRunApp(window, std::make_shared<ofApp>());
    ofRunMainLoop();
    return 0;
}

#include "live_window.h"
#include "ofApp.h"
#include "softbody/show_bodies.h"

int main() {
    // The soft bodies first: a mesh that cannot make them ends the program before any window opens.
    auto app = std::make_shared<ofApp>(readBodyMesh(showMeshFile));
    ofSetDataPathRoot("../");
    auto window = ofCreateWindow(liveWindowSettings());
    ofRunApp(window, std::move(app));
    ofRunMainLoop();
    return 0;
}

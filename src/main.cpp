#include "ofApp.h"
#include "show_window.h"

int main() {
    ofSetDataPathRoot("../");
    auto window = ofCreateWindow(showWindowSettings());
    ofRunApp(window, std::make_shared<ofApp>());
    ofRunMainLoop();
    return 0;
}

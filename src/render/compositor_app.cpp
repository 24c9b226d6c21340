// The application's field compositor: the frame drawn from its members and the show time.
#include "ofApp.h"
#include "render/compositor.h"
#include "show_state.h"

void ofApp::drawCompositor() {
    drawFieldCompositor({showTime, screenWidth, screenHeight, fieldTexture, fieldFbo, introSlideLeftTexture,
                         introSlideRightTexture, titleTexture});
}

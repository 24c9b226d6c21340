// The application's field compositor: the frame drawn from its members and the show time, on
// the processor when the fields are there (a software renderer draws it slower than the
// processor composes it), made at the first compositor frame once the pictures are loaded.
#include "fields/cpu_fields.h"
#include "ofApp.h"
#include "render/compositor.h"
#include "render/cpu_compositor_gl.h"
#include "show_state.h"

void ofApp::drawCompositor() {
    if (cpuFields) {
        if (!cpuCompositor)
            cpuCompositor =
                std::make_unique<CpuCompositorScreen>(introSlideLeftTexture, introSlideRightTexture, titleTexture);
        cpuCompositor->draw(showTime, screenWidth, screenHeight, cpuFields->paint());
        return;
    }
    drawFieldCompositor({showTime, screenWidth, screenHeight, fieldTexture, fieldFbo, introSlideLeftTexture,
                         introSlideRightTexture, titleTexture});
}

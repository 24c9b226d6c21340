#include "render/sampled_screen.h"
#include "ofAppRunner.h"
#include "ofGraphics.h"

void SampledScreen::setup(int width, int height, int samples) {
    // Made at start-up, whatever frame first needs it: the show's memory stays flat.
    if (samples > 1 && ofGetScreenSamples() < samples) buffer_.allocate(width, height, GL_RGBA8, samples);
}

void SampledScreen::begin() {
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &screen_);
    buffer_.begin();
    if (ofGetBackgroundAuto()) ofClearToBackground();  // as the layer cleared the screen
}

void SampledScreen::end() {
    buffer_.end();
    buffer_.resolveInto(static_cast<GLuint>(screen_));
}

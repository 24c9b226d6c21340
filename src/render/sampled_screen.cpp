#include "render/sampled_screen.h"
#include "ofAppRunner.h"
#include "ofGraphics.h"

void SampledScreen::setup(int width, int height, int samples) {
    width_ = width;
    height_ = height;
    // Made at start-up, whatever frame first needs it: the show's memory stays flat.
    if (samples > 1 && ofGetScreenSamples() < samples) buffer_.allocate(width, height, GL_RGBA8, samples);
}

bool SampledScreen::covers(const ScreenArea& area) const {
    return area.x <= 0 && area.y <= 0 && area.x + area.width >= width_ && area.y + area.height >= height_;
}

void SampledScreen::begin(const ScreenArea& area) {
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &screen_);
    const bool part = !covers(area);
    area_ = part ? area : ScreenArea{0, 0, width_, height_};
    if (part) {
        // A whole clear at one sample is one fill of memory; the samples' share of it is skipped.
        const GLfloat black[4] = {0, 0, 0, 1};
        glClearNamedFramebufferfv(static_cast<GLuint>(screen_), GL_COLOR, 0, black);
    }
    buffer_.begin();
    if (part) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(area_.x, area_.y, area_.width, area_.height);
    }
    if (ofGetBackgroundAuto()) ofClearToBackground();  // as the layer cleared the screen
}

void SampledScreen::end() {
    glDisable(GL_SCISSOR_TEST);
    buffer_.end();
    if (!area_.empty()) buffer_.resolveInto(static_cast<GLuint>(screen_), area_.x, area_.y, area_.width, area_.height);
}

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

void SampledScreen::begin(const ScreenAreas& areas) {
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &screen_);
    const bool part = !(areas.size() == 1 && covers(areas[0]));
    areas_ = part ? areas : ScreenAreas{{0, 0, width_, height_}};
    if (part) {
        // A whole clear at one sample is one fill of memory; the samples' share of it is skipped.
        const GLfloat black[4] = {0, 0, 0, 1};
        glClearNamedFramebufferfv(static_cast<GLuint>(screen_), GL_COLOR, 0, black);
    }
    buffer_.begin();
    if (!part) {
        if (ofGetBackgroundAuto()) ofClearToBackground();  // as the layer cleared the screen
        return;
    }
    glEnable(GL_SCISSOR_TEST);
    ScreenArea around;
    for (const ScreenArea& area : areas_) {
        glScissor(area.x, area.y, area.width, area.height);
        if (ofGetBackgroundAuto()) ofClearToBackground();
        around = areaAround(around, area);
    }
    glScissor(around.x, around.y, around.width, around.height);
}

void SampledScreen::end() {
    glDisable(GL_SCISSOR_TEST);
    buffer_.end();
    for (const ScreenArea& area : areas_)
        if (!area.empty()) buffer_.resolveInto(static_cast<GLuint>(screen_), area.x, area.y, area.width, area.height);
}

#include "ofGraphics.h"
#include "internal/of2DRenderer.h"
#include "ofTexture.h"
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace {
constexpr int gradientSegments = 64;
}  // namespace

void ofClear(float r, float g, float b, float a) {
    glClearColor(r / 255.f, g / 255.f, b / 255.f, a / 255.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

ofColor ofGetBackgroundColor() { return ofColor(60, 255); }

void ofClearToBackground() {
    const ofColor background = ofGetBackgroundColor();
    ofClear(background.r, background.g, background.b, background.a);
}

void ofDrawRectangle(float x, float y, float w, float h) {
    const float x1 = x + w, y1 = y + h;
    const of2DVertex quad[4] = {
        {x, y, 0, 0, 0, 1, 1, 1, 1},
        {x1, y, 0, 0, 0, 1, 1, 1, 1},
        {x, y1, 0, 0, 0, 1, 1, 1, 1},
        {x1, y1, 0, 0, 0, 1, 1, 1, 1},
    };
    of2DDraw(GL_TRIANGLE_STRIP, quad, 4, 0, ofGetCurrentColor());
}

void ofBackgroundGradient(const ofColor& start, const ofColor& end, ofGradientMode mode) {
    // Only the circular gradient is offered: a disc from `start` at the viewport's centre to
    // `end` at its rim, reaching the corners. The colours stand alone, not tinted by the
    // current colour.
    if (mode != OF_GRADIENT_CIRCULAR) return;
    const ofViewState view = ofGetViewState();
    const float cx = view.viewportWidth / 2.f, cy = view.viewportHeight / 2.f;
    const float radius = std::sqrt(cx * cx + cy * cy);
    const ofFloatColor inner(start), outer(end);

    of2DVertex fan[gradientSegments + 2];
    fan[0] = {cx, cy, 0, 0, 0, inner.r, inner.g, inner.b, inner.a};
    for (int i = 0; i <= gradientSegments; ++i) {
        const float angle = glm::two_pi<float>() * i / gradientSegments;
        fan[i + 1] = {cx + radius * std::cos(angle), cy + radius * std::sin(angle), 0, 0, 0,
                      outer.r, outer.g, outer.b, outer.a};
    }
    GLboolean depthWrites = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    glDepthMask(GL_FALSE);
    of2DDraw(GL_TRIANGLE_FAN, fan, gradientSegments + 2, 0, glm::vec4(1.f));
    glDepthMask(depthWrites);
}

void ofPrepareDrawing() {
    // Probes of no area, plain and textured (a texture of the pictures' format).
    const of2DVertex probe[3] = {};
    of2DDraw(GL_TRIANGLE_STRIP, probe, 3, 0, glm::vec4(1.f));
    ofTexture texel;
    texel.allocate(1, 1, GL_RGBA8);
    of2DDraw(GL_TRIANGLE_STRIP, probe, 3, texel.getTextureId(), glm::vec4(1.f));
}

void ofEnableDepthTest() { glEnable(GL_DEPTH_TEST); }
void ofDisableDepthTest() { glDisable(GL_DEPTH_TEST); }

void ofEnableAlphaBlending() {
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Colour mixes by the source's alpha; alpha itself accumulates towards opaque.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

void ofDisableAlphaBlending() { glDisable(GL_BLEND); }

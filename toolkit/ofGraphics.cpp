#include "ofGraphics.h"
#include "internal/of2DRenderer.h"
#include <cmath>
#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <vector>

namespace {
struct GraphicsState {
    ofViewState view;
    std::vector<glm::mat4> pushed;
    glm::vec4 color{1.f};

    GraphicsState() { pushed.reserve(32); }
};

GraphicsState& state() {
    static GraphicsState s;
    return s;
}

constexpr float screenFieldOfViewDeg = 60.f;
constexpr int gradientSegments = 64;
}  // namespace

void ofSetupScreenView(int width, int height) {
    GraphicsState& s = state();
    // A zero-sized target still gets a finite projection.
    const float w = static_cast<float>(width > 0 ? width : 1);
    const float h = static_cast<float>(height > 0 ? height : 1);
    // The eye sits on the centre's normal at the distance where the plane z = 0 fills the
    // view exactly, so 2D drawing at z = 0 lands 1:1 on pixels.
    const float halfFov = glm::radians(screenFieldOfViewDeg) / 2;
    const float distance = (h / 2) / std::tan(halfFov);
    const glm::mat4 perspective = glm::perspective(2 * halfFov, w / h, distance / 10, distance * 10);
    // Flipping clip-space y puts the origin top left with y pointing down.
    s.view.projection = glm::scale(glm::mat4(1.f), glm::vec3(1, -1, 1)) * perspective;
    s.view.view = glm::lookAt(glm::vec3(w / 2, h / 2, distance), glm::vec3(w / 2, h / 2, 0), glm::vec3(0, 1, 0));
    s.view.model = glm::mat4(1.f);
    s.view.viewportWidth = width;
    s.view.viewportHeight = height;
    glViewport(0, 0, width, height);
}

ofViewState ofGetViewState() { return state().view; }

void ofSetViewState(const ofViewState& view) {
    state().view = view;
    glViewport(0, 0, view.viewportWidth, view.viewportHeight);
}

void ofPushMatrix() {
    GraphicsState& s = state();
    s.pushed.push_back(s.view.model);
}

void ofPopMatrix() {
    GraphicsState& s = state();
    if (s.pushed.empty()) return;
    s.view.model = s.pushed.back();
    s.pushed.pop_back();
}

void ofTranslate(float x, float y, float z) {
    glm::mat4& m = state().view.model;
    m = glm::translate(m, glm::vec3(x, y, z));
}

void ofRotateZDeg(float degrees) {
    glm::mat4& m = state().view.model;
    m = glm::rotate(m, glm::radians(degrees), glm::vec3(0, 0, 1));
}

void ofScale(float x, float y, float z) {
    glm::mat4& m = state().view.model;
    m = glm::scale(m, glm::vec3(x, y, z));
}

void ofSetColor(int r, int g, int b, int a) { state().color = glm::vec4(r, g, b, a) / 255.f; }

void ofSetColor(const ofColor& color) { ofSetColor(color.r, color.g, color.b, color.a); }

glm::vec4 ofGetCurrentColor() { return state().color; }

void ofClear(float r, float g, float b, float a) {
    glClearColor(r / 255.f, g / 255.f, b / 255.f, a / 255.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void ofDrawRectangle(float x, float y, float w, float h) {
    const float x1 = x + w, y1 = y + h;
    const of2DVertex quad[4] = {
        {x, y, 0, 0, 0, 1, 1, 1, 1},
        {x1, y, 0, 0, 0, 1, 1, 1, 1},
        {x, y1, 0, 0, 0, 1, 1, 1, 1},
        {x1, y1, 0, 0, 0, 1, 1, 1, 1},
    };
    of2DDraw(GL_TRIANGLE_STRIP, quad, 4, 0);
}

void ofBackgroundGradient(const ofColor& start, const ofColor& end, ofGradientMode mode) {
    // Only the circular gradient is offered: a disc from `start` at the viewport's centre to
    // `end` at its rim, reaching the corners. The colours stand alone, not tinted by the
    // current colour.
    if (mode != OF_GRADIENT_CIRCULAR) return;
    const ofViewState& view = state().view;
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
    const glm::vec4 color = state().color;
    state().color = glm::vec4(1.f);
    GLboolean depthWrites = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrites);
    glDepthMask(GL_FALSE);
    of2DDraw(GL_TRIANGLE_FAN, fan, gradientSegments + 2, 0);
    glDepthMask(depthWrites);
    state().color = color;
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

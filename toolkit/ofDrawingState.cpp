#include "ofDrawingState.h"
#include "ofGL.h"
#include <cmath>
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
}  // namespace

ofViewState ofScreenViewFor(int width, int height) {
    // A zero-sized target still gets a finite projection.
    const float w = static_cast<float>(width > 0 ? width : 1);
    const float h = static_cast<float>(height > 0 ? height : 1);
    // The eye sits on the centre's normal at the distance where the plane z = 0 fills the
    // view exactly, so 2D drawing at z = 0 lands 1:1 on pixels.
    const float halfFov = glm::radians(screenFieldOfViewDeg) / 2;
    const float distance = (h / 2) / std::tan(halfFov);
    const glm::mat4 perspective = glm::perspective(2 * halfFov, w / h, distance / 10, distance * 10);
    ofViewState view;
    // Flipping clip-space y puts the origin top left with y pointing down.
    view.projection = glm::scale(glm::mat4(1.f), glm::vec3(1, -1, 1)) * perspective;
    view.view = glm::lookAt(glm::vec3(w / 2, h / 2, distance), glm::vec3(w / 2, h / 2, 0), glm::vec3(0, 1, 0));
    view.viewportWidth = width;
    view.viewportHeight = height;
    return view;
}

void ofSetupScreenView(int width, int height) {
    state().view = ofScreenViewFor(width, height);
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


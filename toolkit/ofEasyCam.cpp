/*
 * Turns a position and an orientation quaternion into view and projection matrices, which begin()
 * swaps into the shared drawing state until end(). Moving the camera does not turn it, so lookAt()
 * is needed again after setPosition() to keep facing a target.
 */
#include "ofEasyCam.h"
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

void ofEasyCam::setPosition(float x, float y, float z) { position_ = glm::vec3(x, y, z); }
void ofEasyCam::setPosition(const glm::vec3& p) { position_ = p; }

void ofEasyCam::lookAt(const glm::vec3& target) {
    const glm::vec3 back = position_ - target;
    const float distance = glm::length(back);
    // Written as a negation so that a NaN distance also returns here.
    if (!(distance > 0)) return;  // no direction to face
    // The camera looks along its own negative z, so this axis points away from the target.
    const glm::vec3 z = back / distance;
    glm::vec3 x = glm::cross(glm::vec3(0, 1, 0), z);
    const float sideLength = glm::length(x);
    // Looking straight up or down, keep the current sideways axis.
    x = sideLength > 1e-6f ? x / sideLength : orientation_ * glm::vec3(1, 0, 0);
    const glm::vec3 y = glm::cross(z, x);
    orientation_ = glm::quat_cast(glm::mat3(x, y, z));
}

glm::vec3 ofEasyCam::getPosition() const { return position_; }
glm::quat ofEasyCam::getOrientationQuat() const { return orientation_; }
glm::vec3 ofEasyCam::getLookAtDir() const { return orientation_ * glm::vec3(0, 0, -1); }

glm::mat4 ofEasyCam::getViewMatrix() const {
    // The view matrix undoes the camera's placement, which rotates first and then translates.
    return glm::inverse(glm::translate(glm::mat4(1.f), position_) * glm::mat4_cast(orientation_));
}

glm::mat4 ofEasyCam::getProjectionMatrix(float aspect) const {
    return glm::perspective(glm::radians(fovDegrees_), aspect, nearClip_, farClip_);
}

void ofEasyCam::begin() {
    // Holds one saved state, so each begin() needs its end() before the next.
    previous_ = ofGetViewState();
    ofViewState view = previous_;
    const int height = view.viewportHeight > 0 ? view.viewportHeight : 1;
    view.projection = getProjectionMatrix(static_cast<float>(view.viewportWidth) / static_cast<float>(height));
    view.view = getViewMatrix();
    view.model = glm::mat4(1.f);
    ofSetViewState(view);
}

void ofEasyCam::end() { ofSetViewState(previous_); }

// A perspective camera (60 degrees of vertical view) placed by position and target.
// begin() replaces the current view state with the camera's over the whole viewport;
// end() restores the one before.
#pragma once
#include "ofDrawingState.h"
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

class ofEasyCam {
public:
    void setPosition(float x, float y, float z);
    void setPosition(const glm::vec3& p);
    // Turns the camera to face `target` without roll, keeping the world's y axis up.
    void lookAt(const glm::vec3& target);

    glm::vec3 getPosition() const;
    glm::quat getOrientationQuat() const;
    glm::vec3 getLookAtDir() const;
    glm::mat4 getViewMatrix() const;
    glm::mat4 getProjectionMatrix(float aspect) const;

    void begin();
    void end();

private:
    glm::vec3 position_{0, 0, 0};
    glm::quat orientation_{1, 0, 0, 0};
    float fovDegrees_ = 60;
    float nearClip_ = 1;
    float farClip_ = 20000;
    ofViewState previous_;
};

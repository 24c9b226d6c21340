// The drawing state of the layer: the matrix stack (model transforms under a view and a
// projection) and the current colour, which every part that draws reads (2D drawing, meshes,
// textures, frame buffers, the camera). Screen coordinates have their origin top left with y
// pointing down. Every frame starts with ofSetupScreenView(window size); frame buffers and the
// camera swap in their own view state with ofGetViewState/ofSetViewState and put the previous
// one back. Programs get it through ofGraphics.h.
#pragma once
#include "ofColor.h"
#include <glm/glm.hpp>

struct ofViewState {
    glm::mat4 projection{1.f};
    glm::mat4 view{1.f};
    glm::mat4 model{1.f};  // top of the matrix stack
    int viewportWidth = 0;
    int viewportHeight = 0;
};

// y-down perspective set-up for a target of this size (the layer's screen set-up), with
// an identity model matrix; also sets the GL viewport.
void ofSetupScreenView(int width, int height);
// The view state ofSetupScreenView sets, without touching GL: for drawing the same way elsewhere.
ofViewState ofScreenViewFor(int width, int height);
ofViewState ofGetViewState();
void ofSetViewState(const ofViewState& state);

void ofPushMatrix();
void ofPopMatrix();
void ofTranslate(float x, float y, float z = 0);
void ofRotateZDeg(float degrees);
void ofScale(float x, float y, float z = 1);

// Colour of everything drawn next, 0..255.
void ofSetColor(int r, int g, int b, int a = 255);
void ofSetColor(const ofColor& color);
glm::vec4 ofGetCurrentColor();  // 0..1

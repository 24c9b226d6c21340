// The drawing state of the layer: the matrix stack (model transforms under a view and a
// projection), the current colour, the depth test and blending, and simple 2D drawing.
// Screen coordinates have their origin top left with y pointing down. Every frame starts
// with ofSetupScreenView(window size); frame buffers and the camera swap in their own
// view state with ofGetViewState/ofSetViewState and put the previous one back.
#pragma once
#include "ofColor.h"
#include "ofConstants.h"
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

// Clears the bound target's colour (0..255) and depth.
void ofClear(float r, float g, float b, float a = 0);
void ofDrawRectangle(float x, float y, float w, float h);
void ofBackgroundGradient(const ofColor& start, const ofColor& end, ofGradientMode mode = OF_GRADIENT_CIRCULAR);

void ofEnableDepthTest();
void ofDisableDepthTest();
void ofEnableAlphaBlending();
void ofDisableAlphaBlending();

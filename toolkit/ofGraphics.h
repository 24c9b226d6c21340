// Simple 2D drawing and the GL switches that go with it: clearing, rectangles, the background
// gradient, the depth test and blending. Drawn under the drawing state of ofDrawingState.h
// (matrices and colour), which this header brings along.
#pragma once
#include "ofColor.h"
#include "ofConstants.h"
#include "ofDrawingState.h"

// Clears the bound target's colour (0..255) and depth.
void ofClear(float r, float g, float b, float a = 0);
// The window's background: opaque grey 60, what each frame starts from.
ofColor ofGetBackgroundColor();
// Clears the bound target to the background, colour and depth, as a frame starts.
void ofClearToBackground();
void ofDrawRectangle(float x, float y, float w, float h);
void ofBackgroundGradient(const ofColor& start, const ofColor& end, ofGradientMode mode = OF_GRADIENT_CIRCULAR);

// Builds the 2D drawing's programs for the current GL context and has the driver finish them
// for the bound target, as the first draws into it would; draws no pixel.
void ofPrepareDrawing();

void ofEnableDepthTest();
void ofDisableDepthTest();
void ofEnableAlphaBlending();
void ofDisableAlphaBlending();

// The field compositor: copies the field into its frame buffer (enlarged for a close-up),
// puts that on the screen turned and zoomed, then adds the letterbox bars, the intro
// slides and the title picture. compositor_timeline.h decides what; this carries it out.
// It leaves the drawing colour at opaque white.
#pragma once
#include "ofFbo.h"
#include "ofTexture.h"

struct CompositorFrame {
    float showTime;
    int screenWidth;
    int screenHeight;
    ofTexture& field;
    ofFbo& fieldFbo;
    const ofTexture& introSlideLeft;
    const ofTexture& introSlideRight;
    const ofTexture& title;
};

void drawFieldCompositor(const CompositorFrame& frame);

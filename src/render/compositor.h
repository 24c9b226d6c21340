// The field compositor: copies the field into its frame buffer (enlarged for a close-up),
// puts that on the screen turned and zoomed, then adds the letterbox bars, the intro
// slides and the title picture. compositor_timeline.h decides what; this carries it out.
// It leaves the drawing colour at opaque white. Compositor owns the frame buffer and the
// pictures; drawFieldCompositor draws from any, for tests and benchmarks.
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

// The show's compositor: its frame buffer and its three pictures, set once they are loaded.
struct Compositor {
    ofFbo fieldFbo;
    ofTexture introSlideLeft;
    ofTexture introSlideRight;
    ofTexture title;

    // The frame buffer at the field's size, cleared to transparent white, and the drawing
    // state prepared for it and for the screen.
    void setup(int fieldWidth, int fieldHeight);
    void draw(float showTime, int screenWidth, int screenHeight, ofTexture& field);
};

// The show's samples on a screen that does not resolve them itself (a software renderer's
// window, a hidden window's frame buffer; ofGetScreenSamples): what draws through it draws into
// a frame buffer of the screen's size with those samples, cleared as the layer clears a frame,
// and resolved into the screen afterwards. Elsewhere it draws straight onto the screen.
// Use: sampled.setup(w, h, 4);        (once, at start-up)
//      sampled.draw([&] { ... });     (a frame the renderer draws)
#pragma once
#include "ofFbo.h"

class SampledScreen {
public:
    void setup(int width, int height, int samples);

    template <class Draw>
    void draw(const Draw& draw) {
        if (!buffer_.isAllocated()) {
            draw();
            return;
        }
        begin();
        draw();
        end();
    }

private:
    void begin();
    void end();

    ofFbo buffer_;
    GLint screen_ = 0;
};

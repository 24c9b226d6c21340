// The show's samples on a screen that does not resolve them itself (a software renderer's
// window, a hidden window's frame buffer; ofGetScreenSamples): what draws through it draws into
// a frame buffer of the screen's size with those samples, cleared as the layer clears a frame,
// and resolved into the screen afterwards. Elsewhere it draws straight onto the screen.
// A frame that is black outside some areas (drawInside) has its samples cleared, drawn and
// resolved in those areas alone (the draw runs under a scissor around them all, and its own
// clears must keep to the areas); the screen is cleared whole at one sample.
// Use: sampled.setup(w, h, 4);                  (once, at start-up)
//      sampled.draw([&] { ... });               (a frame the renderer draws)
//      sampled.drawInside(areas, [&] { ... });  (a frame black outside `areas`)
#pragma once
#include "ofFbo.h"
#include "render/lit_frame_area.h"

class SampledScreen {
public:
    void setup(int width, int height, int samples);

    template <class Draw>
    void draw(const Draw& draw) {
        drawInside({ScreenArea{0, 0, width_, height_}}, draw);
    }

    template <class Draw>
    void drawInside(const ScreenAreas& areas, const Draw& draw) {
        if (!buffer_.isAllocated()) {
            draw();
            return;
        }
        begin(areas);
        draw();
        end();
    }

private:
    void begin(const ScreenAreas& areas);
    void end();
    bool covers(const ScreenArea& area) const;

    ofFbo buffer_;
    int width_ = 0, height_ = 0;
    GLint screen_ = 0;
    ScreenAreas areas_;
};

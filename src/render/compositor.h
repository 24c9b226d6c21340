// The field compositor: copies the field into its frame buffer (enlarged for a close-up),
// puts that on the screen turned and zoomed, then adds the letterbox bars, the intro
// slides and the title picture. compositor_timeline.h decides what; this carries it out.
// It leaves the drawing colour at opaque white. Compositor owns the frame buffer and the
// pictures; drawFieldCompositor draws from any, for tests and benchmarks. When the fields are
// painted on the processor, Compositor composes the frame there too (cpu_compositor_gl.h): a
// software renderer draws it slower than the processor composes it.
#pragma once
#include "ofFbo.h"
#include "ofTexture.h"
#include <cstdint>
#include <memory>

class CpuCompositorScreen;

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
    Compositor();
    ~Compositor();

    ofFbo fieldFbo;
    ofTexture introSlideLeft;
    ofTexture introSlideRight;
    ofTexture title;

    // The frame buffer at the field's size, cleared to transparent white, and the drawing
    // state prepared for it and for the screen.
    void setup(int fieldWidth, int fieldHeight);
    // Where the fields are painted on the processor, the compositor composes there too, with
    // `samples` (4 or 1), from this call on: it reads the pictures back once, at start-up.
    // Call after the pictures are set.
    void prepareProcessor(int samples);
    // Whether the frames are composed on the processor (prepareProcessor).
    bool onProcessor() const { return processor_ != nullptr; }
    // Composes from `paintedField` (the field's RGBA8 pixels) where prepareProcessor was called,
    // else has the renderer draw from `field`.
    void draw(float showTime, int screenWidth, int screenHeight, ofTexture& field, const uint32_t* paintedField);
    // The frame the processor composed last (rows top first; RGBA8 in a hidden window, BGRA8
    // in a shown one), or null where the renderer draws the frames.
    const uint8_t* composedFrame() const;

private:
    std::unique_ptr<CpuCompositorScreen> processor_;  // the processor's path, or null for the renderer's
};

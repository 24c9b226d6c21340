// How the show renders on its renderer, decided once from the renderer's kind (renderer_kind.h)
// and what was asked of the fields: where the fields run, the samples of every frame and the
// live window's own, the soft-body scene that draws only what shows, and the layer's clear at
// each frame's start.
// The show, the capture and the benchmarks read this one value.
// Use: const RenderMode mode = renderModeFor(currentRendererKind(), request);
#pragma once
#include "fields/field_path.h"
#include "renderer_kind.h"

struct RenderMode {
    FieldPath fieldPath = FieldPath::Gpu;
    // Every frame's, live or captured: composed with them on the processor, or drawn into a
    // frame buffer with them where the screen does not resolve them (render/sampled_screen.h).
    int frameSamples = 4;
    // A software renderer's window has none of its own: the processor's frames are copied into
    // it whole, which a multisampled window refuses, and the lit frames take their samples
    // from a frame buffer.
    int liveWindowSamples = 4;
    // On a software renderer with the fields on the processor: the scene as a graphics card
    // draws it is what the shader path is for.
    bool leanScene = false;
    // On the processor path the composed frame covers the whole window, and a hidden window (a
    // capture's) is not drawn at all: a clear at each frame's start reaches no pixel there, and
    // at four samples a pixel it is no small part of a frame. The lit scene clears.
    bool automaticClear = true;
};

RenderMode renderModeFor(RendererKind renderer, FieldPathRequest request);

// How the show renders on its renderer, decided once from the renderer's kind (renderer_kind.h)
// and what was asked of the fields: where the fields run, the live window's own samples, the
// soft-body scene that draws only what shows, and the layer's clear at each frame's start.
// The show, the capture and the benchmarks read this one value.
// Use: const RenderMode mode = renderModeFor(currentRendererKind(), request);
#pragma once
#include "fields/field_path.h"
#include "renderer_kind.h"

struct RenderMode {
    FieldPath fieldPath = FieldPath::Gpu;
    // A renderer that draws on the processor spends much of a lit soft-body frame on a window's
    // four samples (docs/performance.md has the figures); there the live window has none of its own (the capture keeps four
    // on any renderer: it does not open a live window).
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

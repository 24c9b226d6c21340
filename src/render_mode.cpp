/*
 * Turns the renderer's kind and the field request into one RenderMode; the field path is chosen
 * first because the lean scene and automatic clear depend on it.
 */
#include "render_mode.h"
#include "show_window.h"

RenderMode renderModeFor(RendererKind renderer, FieldPathRequest request) {
    const bool software = renderer == RendererKind::Software;
    RenderMode mode;
    mode.fieldPath = chooseFieldPath(request, renderer);
    mode.frameSamples = showWindowSettings().numSamples;
    mode.liveWindowSamples = software ? 0 : showWindowSettings().numSamples;
    mode.leanScene = software && mode.fieldPath == FieldPath::Cpu;
    mode.automaticClear = mode.fieldPath != FieldPath::Cpu;
    return mode;
}

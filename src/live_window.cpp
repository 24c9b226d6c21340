/*
 * Chooses the multisample count from the kind of renderer the name stands for.
 */
#include "live_window.h"
#include "renderer_kind.h"

int liveWindowSamples(const std::string& renderer) {
    return rendererKindOf(renderer) == RendererKind::Software ? 0 : showWindowSettings().numSamples;
}

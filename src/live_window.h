// The live window: the show's window, with its multisampling chosen for the renderer. A
// renderer that draws on the processor spends about half of a lit soft-body frame on four
// samples (docs/performance.md), so there the live window draws without them and keeps its
// frame rate; every other renderer keeps the show's four. The capture is the master copy and
// keeps four samples on any renderer: it does not use these settings.
#pragma once
#include "show_window.h"
#include <string>

// Samples for a renderer's GL_RENDERER name: 0 for a software renderer, else the show's 4.
int liveWindowSamples(const std::string& renderer);

inline ofGLWindowSettings liveWindowSettings() {
    ofGLWindowSettings settings = showWindowSettings();
    settings.samplesForRenderer = liveWindowSamples;
    return settings;
}

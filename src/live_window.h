// The live window: the show's window, with its own multisampling chosen for the renderer
// (render_mode.h).
#pragma once
#include "show_window.h"
#include <string>

// The live window's samples for a renderer's GL_RENDERER name (RenderMode::liveWindowSamples).
int liveWindowSamples(const std::string& renderer);

inline ofGLWindowSettings liveWindowSettings() {
    ofGLWindowSettings settings = showWindowSettings();
    settings.samplesForRenderer = liveWindowSamples;
    return settings;
}

// The show's window: fullscreen on the default monitor, asked for at 3840 x 2160 (the layer
// fits it to the monitor), with a 4.1 core context. Shared by the show and the benchmarks that
// run it in its own window.
#pragma once
#include "ofAppRunner.h"

inline ofGLWindowSettings showWindowSettings() {
    ofGLWindowSettings settings;
    settings.title = "";
    settings.windowMode = OF_FULLSCREEN;
    settings.setSize(3840, 2160);
    settings.setGLVersion(4, 1);
    return settings;
}

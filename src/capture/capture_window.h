// The window of a capture: the show's window settings (show_window.h) at the capture's size,
// in a plain hidden window, so the context is the one the show draws with.
#pragma once
#include "ofAppRunner.h"

ofGLWindowSettings captureWindowSettings(int width, int height);

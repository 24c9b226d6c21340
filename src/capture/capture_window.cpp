/*
 * Takes the show's settings and overrides the mode, size and visibility, leaving the rest as the
 * show has them.
 */
#include "capture_window.h"
#include "show_window.h"

ofGLWindowSettings captureWindowSettings(int width, int height) {
    ofGLWindowSettings settings = showWindowSettings();
    settings.windowMode = OF_WINDOW;
    settings.setSize(width, height);
    settings.visible = false;
    return settings;
}

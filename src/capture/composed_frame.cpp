#include "composed_frame.h"

bool takeComposedFrame(const ofApp& show, unsigned char* rgb, int width, int height) {
    // The frame's draw composed on the processor exactly when it took the compositor's branch
    // with the processor's compositor in place.
    if (show.state.softSceneActive) return false;
    const unsigned char* rgba = show.compositor.composedFrame();
    if (!rgba) return false;
    const size_t pixels = static_cast<size_t>(width) * height;
    for (size_t i = 0; i < pixels; ++i) {
        rgb[3 * i] = rgba[4 * i];
        rgb[3 * i + 1] = rgba[4 * i + 1];
        rgb[3 * i + 2] = rgba[4 * i + 2];
    }
    return true;
}

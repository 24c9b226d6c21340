#include "composed_frame.h"
#include "ofRgbaToRgb.h"

bool takeComposedFrame(const ofApp& show, unsigned char* rgb, int width, int height) {
    // The frame's draw composed on the processor exactly when it took the compositor's branch
    // with the processor's compositor in place.
    if (show.state.softSceneActive) return false;
    const unsigned char* rgba = show.compositor.composedFrame();
    if (!rgba) return false;
    ofCopyRgbaToRgb(rgba, rgb, static_cast<size_t>(width) * height);
    return true;
}

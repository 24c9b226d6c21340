/*
 * Hands over the composed RGBA frame as packed RGB, leaving `rgb` untouched when there is none.
 */
#include "composed_frame.h"
#include "ofRgbaToRgb.h"

bool takeComposedFrame(const ofApp& show, unsigned char* rgb, int width, int height) {
    const unsigned char* rgba = show.composedFrame();
    if (!rgba) return false;
    ofCopyRgbaToRgb(rgba, rgb, static_cast<size_t>(width) * height);
    return true;
}

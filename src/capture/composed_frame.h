// Where a capture takes a frame's pixels when the compositor composed it in memory (the
// fields' processor path): straight from there, with no read-back from the window.
// Use: if (!takeComposedFrame(show, rgb, width, height)) ofReadFramePixels(rgb);
#pragma once
#include "ofApp.h"

// Copies the frame the show's processor compositor drew this frame into `rgb` (width x height,
// rows top first, 3 bytes a pixel); false when the renderer drew it.
bool takeComposedFrame(const ofApp& show, unsigned char* rgb, int width, int height);

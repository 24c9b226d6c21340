// Dropping the alpha of RGBA8 pixels, as a frame goes from a 4-byte target to a 3-byte video
// frame. Vectorised for the processor it runs on (Highway's run-time dispatch).
// Use: ofCopyRgbaToRgb(rgba, rgb, width * height);
#pragma once
#include <cstddef>

// Writes the red, green and blue bytes of `pixels` RGBA pixels to `rgb`, 3 bytes a pixel.
void ofCopyRgbaToRgb(const unsigned char* rgba, unsigned char* rgb, size_t pixels);

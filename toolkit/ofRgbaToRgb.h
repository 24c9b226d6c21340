// RGBA8 pixels on their way out: the alpha dropped, as a frame goes from a 4-byte target to a
// 3-byte video frame; or red and blue swapped, for a window that keeps its pixels as BGRA.
// Vectorised for the processor it runs on (Highway's run-time dispatch).
// Use: ofCopyRgbaToRgb(rgba, rgb, width * height);  ofSwapRedAndBlue(row, width);
#pragma once
#include <cstddef>

// Writes the red, green and blue bytes of `pixels` RGBA pixels to `rgb`, 3 bytes a pixel.
void ofCopyRgbaToRgb(const unsigned char* rgba, unsigned char* rgb, size_t pixels);
// Turns `pixels` RGBA pixels into BGRA ones in place (and back again).
void ofSwapRedAndBlue(unsigned char* pixels, size_t pixelCount);

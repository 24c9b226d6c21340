// Where a picture has texels that show: the smallest rectangle holding every texel with an
// alpha above 0. Drawing a picture, pixels that sample only texels beyond it are left as they
// are (alpha 0 blends to the colour below), so drawers may skip them.
// Use: const PictureArea visible = visibleAreaOf(rgba, width, height);
#pragma once
#include <cstdint>
#include <limits>

// Texels [left, right] x [top, bottom] of a picture, rows counted from the top; the whole
// picture by default.
struct PictureArea {
    int left = 0, top = 0, right = std::numeric_limits<int>::max(), bottom = std::numeric_limits<int>::max();
    bool empty() const { return right < left || bottom < top; }
};

// RGBA8 rows top first; empty if no texel has an alpha above 0.
PictureArea visibleAreaOf(const uint8_t* rgba, int width, int height);

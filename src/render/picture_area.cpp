/*
 * Bounds the pixels of nonzero alpha by scanning each row inwards from both ends; without such
 * pixels, right and bottom stay -1.
 */
#include "render/picture_area.h"
#include <algorithm>

PictureArea visibleAreaOf(const uint8_t* rgba, int width, int height) {
    PictureArea area{width, height, -1, -1};
    for (int y = 0; y < height; ++y) {
        const uint8_t* row = rgba + 4 * static_cast<size_t>(y) * width;
        int left = 0, right = width - 1;
        while (left < width && row[4 * left + 3] == 0) ++left;
        // Past this, some texel stops the leftward scan.
        if (left == width) continue;
        while (row[4 * right + 3] == 0) --right;
        area = {std::min(area.left, left), std::min(area.top, y), std::max(area.right, right), y};
    }
    return area;
}

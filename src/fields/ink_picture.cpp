/*
 * Turns an RGBA picture into per-cell ink and marks the rows that hold some, cropping what exceeds
 * the grid.
 */
#include "fields/ink_picture.h"
#include "fields/field_grid.h"
#include <algorithm>

float inkOfPixel(const uint8_t rgba[4]) {
    float p[4];
    for (int c = 0; c < 4; ++c) p[c] = rgba[c] / 255.0f;
    const float luminance = p[0] * 0.299f + p[1] * 0.587f + p[2] * 0.114f;
    // Luminance 0.85 and above gives no ink, 0.35 and below full ink; 0.6 gives 0.5, which alpha
    // then scales.
    return std::min(std::max((0.85f - luminance) * 2.0f, 0.0f), 1.0f) * p[3];
}

InkPicture::InkPicture() : ink(fieldCells, 0.0f), rowInked(fieldHeight, 0) {}

void InkPicture::clear() {
    std::fill(ink.begin(), ink.end(), 0.0f);
    std::fill(rowInked.begin(), rowInked.end(), 0);
}

void InkPicture::load(const uint8_t* rgba, int width, int height) {
    // A picture smaller than the grid leaves the other cells unwritten, so old ink must go first.
    clear();
    for (int y = 0; y < std::min(height, fieldHeight); ++y) {
        for (int x = 0; x < std::min(width, fieldWidth); ++x) {
            const float value = inkOfPixel(rgba + 4 * (static_cast<size_t>(y) * width + x));
            ink[y * fieldWidth + x] = value;
            if (value != 0.0f) rowInked[y] = 1;
        }
    }
}

// A picture on image unit 6 or 7 as the reaction-diffusion field sees it: the ink of every
// cell, computed once when the picture is bound rather than on every pass. The shader loads
// the rgba8 pixel as channel / 255 and takes inkOf of it; cells outside the picture, like an
// empty unit, load 0 and have no ink.
#pragma once
#include <cstdint>
#include <vector>

// inkOf of "data/GS.cs" for one 8-bit RGBA pixel: 0 for white or transparent, 1 for black.
float inkOfPixel(const uint8_t rgba[4]);

struct InkPicture {
    std::vector<float> ink;         // fieldCells values
    std::vector<uint8_t> rowInked;  // fieldHeight flags: some cell of the row has ink
    unsigned source = 0;            // the GL texture it was read from; 0 for none

    InkPicture();
    // No picture: no ink anywhere.
    void clear();
    // `rgba` holds width x height pixels, pixel (x, y) at (y * width + x) * 4.
    void load(const uint8_t* rgba, int width, int height);
};

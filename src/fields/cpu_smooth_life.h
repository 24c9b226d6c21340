// The processor twin of "data/smooth3gol2.cs": one smooth-life pass over bands of work-group
// tiles (20 x 20 cells), operation for operation as the shader does it. Like a work group, each
// tile sums the rows of its cells and their 9-cell margin cumulatively from the margin's left
// edge, so that a disc's sum is the same float as on the GL side, not merely close to it. The
// palette is painted only when asked (the frame's last pass). A band of tiles takes three
// sweeps: the rows' sums (kept for the 18 rows the band below reads again), the discs' sums of
// every cell, both with a vector across tile columns (the cells turned by transposes), then the
// new state and colours along whole grid rows, in blocks of vectors taken stage by stage.
#pragma once
#include "fields/field_grid.h"
#include <cstdint>

constexpr int smoothLifeTile = fieldGroup;
constexpr int smoothLifeTileRows = fieldHeight / smoothLifeTile;

struct SmoothLifePass {
    const float* current = nullptr;  // binding 0
    float* next = nullptr;           // binding 1
    float dt = 0;
    uint32_t* paint = nullptr;  // image unit 4 as RGBA8 pixels, or null: not painted
};

// Steps the bands of tiles [bandBegin, bandEnd).
void smoothLifeBands(const SmoothLifePass& pass, int bandBegin, int bandEnd);

// The processor twin of "data/GS.cs": one Gray-Scott pass over rows of the grid, operation for
// operation as the shader does it (same constants, same order, no fused multiply-add), with
// the palette painted only when asked (the frame's last pass). Vectorised for the processor it
// runs on (Highway's run-time dispatch).
#pragma once
#include "fields/ink_picture.h"
#include "fields/reaction_diffusion_constants.h"
#include <cstdint>

struct ReactionDiffusionPass {
    const float* u = nullptr;  // binding 0
    float* uNext = nullptr;    // binding 1
    const float* v = nullptr;  // binding 2
    float* vNext = nullptr;    // binding 3
    const InkPicture* floppy = nullptr;   // image unit 6
    const InkPicture* imprint = nullptr;  // image unit 7
    ReactionDiffusionConstants constants;
    float dt = 0;
    uint32_t* paint = nullptr;  // image unit 4 as RGBA8 pixels, or null: not painted
};

// Steps the rows [rowBegin, rowEnd) of the grid.
void reactionDiffusionRows(const ReactionDiffusionPass& pass, int rowBegin, int rowEnd);

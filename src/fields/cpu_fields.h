// The fields on the processor: mirrors of the four field buffers (U pair 0 and 2, V pair 1 and
// 3), the ink of the pictures on image units 6 and 7, and the painted field, stepped by the
// processor twins of the two shaders with the very ping-pong of the compute passes (the same
// program-wide index, flipped after every pass of either field). The field is painted on the
// frame's last pass only, ready for one upload into fieldTexture.
// Use: CpuFields fields; copy the seeds into fields.grid(i); then once a frame
//      if (fields.stepReactionDiffusion(passes, stepsPerFrame, constants, pingPongIndex)) upload fields.paint().
#pragma once
#include "fields/cpu_reaction_diffusion.h"
#include "fields/field_passes.h"
#include "fields/ink_picture.h"
#include "fields/row_workers.h"
#include <cstdint>
#include <vector>

struct ReactionDiffusionConstants {
    float diffusionA = 0, diffusionB = 0, feed = 0, kill = 0;  // "DA", "DB", "f", "k"
};

class CpuFields {
public:
    CpuFields();

    float* grid(int buffer) { return grids_[buffer].data(); }
    // RGBA8 pixels of the field as the last painted pass left them (cell (x, y) at pixel (x, y)).
    const uint32_t* paint() const { return paint_.data(); }

    InkPicture floppy;   // image unit 6
    InkPicture imprint;  // image unit 7

    // `repetitions` times the passes of one repetition; false when none ran (nothing painted).
    bool stepReactionDiffusion(const PassSteps& passes, int repetitions, const ReactionDiffusionConstants& constants,
                               int& pingPong);
    // The U pair only: the V pair waits for the reaction-diffusion field.
    bool stepSmoothLife(const PassSteps& passes, int& pingPong);

private:
    std::vector<float> grids_[4];
    std::vector<uint32_t> paint_;
    RowWorkers workers_;
    CpuReactionDiffusion reactionDiffusion_;
};

// The fields on the processor: mirrors of the four field buffers (U pair 0 and 2, V pair 1 and
// 3), the ink of the pictures on image units 6 and 7, and the painted field, stepped by the
// processor twins of the two shaders with the very ping-pong of the compute passes (the fields'
// one index, flipped after every pass of either field). The field is painted on the
// frame's last pass only, ready for one upload into the field texture.
// Use: CpuFields fields; copy the seeds into fields.grid(i); then once a frame
//      if (fields.stepReactionDiffusion(passes, repetitions, constants, pingPong)) upload fields.paint()
//      (processor_fields.h does, as the fields' processor backend).
#pragma once
#include "fields/cpu_reaction_diffusion.h"
#include "fields/field_passes.h"
#include "fields/ink_picture.h"
#include "fields/reaction_diffusion_constants.h"
#include "fields/row_workers.h"
#include <cstdint>
#include <vector>

class CpuFields {
public:
    CpuFields();

    // The mirror of field buffer 0 to 3 (field_bindings.h).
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

// What the fields do, whichever path steps them: the shaders on the graphics card
// (shader_fields.h) or their processor twins (processor_fields.h). Fields (fields.h) holds
// one and everything both share: the seeds, the constants and the ping-pong index.
#pragma once
#include "fields/field_passes.h"
#include "fields/reaction_diffusion_constants.h"

class FieldBackend {
public:
    virtual ~FieldBackend() = default;
    // The reaction-diffusion start: U and V (fieldCells each) into the pair read at index 0,
    // the other pair zeroed.
    virtual void seed(const float* u, const float* v) = 0;
    // The smooth-life start into both U buffers; the V pair keeps the reaction-diffusion field.
    virtual void reseedSmoothLife(const float* seed) = 0;
    // The values the shaders read besides "dt": the constants, the show time, the time step.
    virtual void setUniforms(const ReactionDiffusionConstants& constants, float showTime, float timeStep) = 0;
    // `repetitions` times the passes, flipping `pingPong` after each; the field texture shows
    // the last. Returns the passes run.
    virtual int stepReactionDiffusion(const PassSteps& passes, int repetitions,
                                      const ReactionDiffusionConstants& constants, int& pingPong) = 0;
    // The passes on the U pair only.
    virtual int stepSmoothLife(const PassSteps& passes, int& pingPong) = 0;
};

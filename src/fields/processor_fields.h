// The fields on the processor: the twins of the shaders (cpu_fields.h) fed with the pictures
// GL holds on image units 6 and 7, their painted field uploaded into the field texture after
// a frame's last pass, where the compute shader would have written it.
#pragma once
#include "fields/cpu_fields.h"
#include "fields/field_backend.h"
#include "ofTexture.h"

class ProcessorFields : public FieldBackend {
public:
    explicit ProcessorFields(const ofTexture& fieldTexture) : fieldTexture_(fieldTexture) {}

    void seed(const float* u, const float* v) override;
    void reseedSmoothLife(const float* seed) override;
    void setUniforms(const ReactionDiffusionConstants&, float, float) override {}
    int stepReactionDiffusion(const PassSteps& passes, int repetitions, const ReactionDiffusionConstants& constants,
                              int& pingPong) override;
    int stepSmoothLife(const PassSteps& passes, int& pingPong) override;

    CpuFields cpu;

private:
    ofTexture fieldTexture_;
};

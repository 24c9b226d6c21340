// The fields on the graphics card: the four storage buffers and the two compute shaders of
// "data/GS.cs" and "data/smooth3gol2.cs", which write the painted field to image unit 4.
#pragma once
#include "fields/field_backend.h"
#include "ofBufferObject.h"
#include "ofShader.h"

class ShaderFields : public FieldBackend {
public:
    ShaderFields();

    void seed(const float* u, const float* v) override;
    void reseedSmoothLife(const float* seed) override;
    void setUniforms(const ReactionDiffusionConstants& constants, float showTime, float timeStep) override;
    int stepReactionDiffusion(const PassSteps& passes, int repetitions, const ReactionDiffusionConstants& constants,
                              int& pingPong) override;
    int stepSmoothLife(const PassSteps& passes, int& pingPong) override;

    ofShader reactionDiffusionShader;
    ofShader smoothLifeShader;
    ofBufferObject buffers[4];  // U in 0 and 2, V in 1 and 3 (field_bindings.h)
};

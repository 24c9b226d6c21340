// Both fields of the show, the reaction-diffusion field and the smooth-life field that borrows
// its U pair from 110 s to 131.5 s, on the path chosen at start-up (render_mode.h). It holds
// what both paths share: the seeds, the constants, the ping-pong index, whether smooth life
// has been seeded, and the field texture the compositor draws.
// Use: Fields fields; fields.setup(mode.fieldPath);
//      per frame: fields.uploadUniforms(t, timeStep); then stepReactionDiffusion or stepSmoothLife.
#pragma once
#include "fields/field_backend.h"
#include "fields/field_path.h"
#include "fields/reaction_diffusion_constants.h"
#include "ofTexture.h"
#include <cstdint>
#include <memory>
#include <vector>

class CpuFields;
class ShaderFields;

class Fields {
public:
    // Runs the fields on `path`, seeds the reaction-diffusion field from a generator seeded with
    // 1000 and binds the field textures to image units 4 and 5.
    void setup(FieldPath path);

    void uploadUniforms(float showTime, float timeStep);
    // Both return the passes run.
    int stepReactionDiffusion(const PassSteps& passes, int repetitions);
    // Seeds the U pair from a generator seeded with 1000 on its first call; the steps follow
    // the music.
    int stepSmoothLife(float frameStep, const float* spectrum, int bandCount);

    FieldPath path() const { return path_; }
    // The field's RGBA8 pixels as the processor painted them, or null on the shader path.
    const uint32_t* paintedField() const;

    ofTexture texture;  // image unit 4: the painted field

private:
    friend struct FieldsProbe;  // what tests and benchmarks read (fields_probe.h)

    // The path's own backend; null on the other path.
    ShaderFields* shaders() const;
    CpuFields* processor() const;

    const ReactionDiffusionConstants constants_{};
    int pingPong_ = 0;  // which buffer of each pair the next pass reads
    bool smoothLifeSeeded_ = false;
    std::vector<float> seedU_, seedV_;  // the reaction-diffusion start
    std::vector<float> lifeSeed_;       // the smooth-life start, from its first frame
    ofTexture spareTexture_;            // image unit 5
    FieldPath path_ = FieldPath::Gpu;
    std::unique_ptr<FieldBackend> backend_;
};

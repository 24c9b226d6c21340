// Both fields of the show, the reaction-diffusion field and the smooth-life field that borrows
// its U pair from 110 s to 131.5 s, on the path chosen at start-up (field_path.h). It holds
// what both paths share: the seeds, the constants, the ping-pong index, whether smooth life
// has been seeded, and the field texture the compositor draws.
// Use: Fields fields; fields.setup(FieldPathRequest::Auto);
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
    // Chooses the path, seeds the reaction-diffusion field from a generator seeded with 1000 and binds the
    // field textures to image units 4 and 5.
    void setup(FieldPathRequest request);

    void uploadUniforms(float showTime, float timeStep);
    // Both return the passes run.
    int stepReactionDiffusion(const PassSteps& passes, int repetitions);
    // Seeds the U pair from a generator seeded with 1000 on its first call; the steps follow the music.
    int stepSmoothLife(float frameStep, const float* spectrum, int bandCount);

    FieldPath path() const { return path_; }
    // The path's own parts, for tests and benchmarks; null on the other path.
    ShaderFields* shaders() const { return shaders_; }
    CpuFields* processor() const { return processor_; }
    // The field's RGBA8 pixels as the processor painted them, or null on the shader path.
    const uint32_t* paintedField() const;

    const ReactionDiffusionConstants constants{};
    int pingPong = 0;             // which buffer of each pair the next pass reads
    bool smoothLifeSeeded = false;
    std::vector<float> seedU, seedV;  // the reaction-diffusion start
    std::vector<float> lifeSeed;      // the smooth-life start, from its first frame
    ofTexture texture;                // image unit 4: the painted field
    ofTexture spareTexture;           // image unit 5

private:
    FieldPath path_ = FieldPath::Gpu;
    std::unique_ptr<FieldBackend> backend_;
    ShaderFields* shaders_ = nullptr;
    CpuFields* processor_ = nullptr;
};

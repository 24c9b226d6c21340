#include "fields/fields.h"
#include "fields/cpu_fields_gl.h"
#include "fields/cpu_fields.h"
#include "fields/field_bindings.h"
#include "fields/field_grid.h"
#include "fields/field_shader_files.h"
#include "fields/processor_fields.h"
#include "fields/reaction_diffusion_seed.h"
#include "fields/shader_fields.h"
#include "fields/smooth_life_seed.h"
#include "show_random.h"

namespace {
// Both field seeds draw from a generator started here.
constexpr uint32_t fieldRandomSeed = 1000;
}  // namespace

void Fields::setup(FieldPathRequest request) {
    texture.allocate(fieldWidth, fieldHeight, GL_RGBA8);
    texture.bindAsImage(fieldImageUnit, GL_READ_WRITE, 0, GL_FALSE, 0);
    spareTexture.allocate(fieldWidth, fieldHeight, GL_RGBA8);
    spareTexture.bindAsImage(spareFieldImageUnit, GL_READ_WRITE, 0, GL_FALSE, 0);

    path_ = chooseFieldPath(request, currentRendererKind(), fieldShadersAsBuilt());
    if (path_ == FieldPath::Cpu) {
        auto processor = std::make_unique<ProcessorFields>(texture);
        processor_ = &processor->cpu;
        backend_ = std::move(processor);
    } else {
        auto shaders = std::make_unique<ShaderFields>();
        shaders_ = shaders.get();
        backend_ = std::move(shaders);
    }

    seedU.assign(fieldCells, 0.0f);
    seedV.assign(fieldCells, 0.0f);
    ShowRandom random(fieldRandomSeed);
    fillReactionDiffusionSeed(random, seedU.data(), seedV.data());
    backend_->seed(seedU.data(), seedV.data());
}

void Fields::uploadUniforms(float showTime, float timeStep) { backend_->setUniforms(constants, showTime, timeStep); }

int Fields::stepReactionDiffusion(const PassSteps& passes, int repetitions) {
    return backend_->stepReactionDiffusion(passes, repetitions, constants, pingPong);
}

int Fields::stepSmoothLife(float frameStep, const float* spectrum, int bandCount) {
    if (!smoothLifeSeeded) {
        lifeSeed.assign(fieldCells, 0.0f);
        ShowRandom random(fieldRandomSeed);
        fillSmoothLifeSeed(random, lifeSeed.data());
        backend_->reseedSmoothLife(lifeSeed.data());
        smoothLifeSeeded = true;
    }
    const PassSteps passes = smoothLifePasses(frameStep, smoothLifeStepPerTick(spectrum, bandCount));
    return backend_->stepSmoothLife(passes, pingPong);
}

const uint32_t* Fields::paintedField() const { return processor_ ? processor_->paint() : nullptr; }

/*
 * Owns one backend and forwards each frame's work to it. setup must run first, as backend_ is null
 * until then. Both fields advance the same pingPong_, handed to the backend by reference, so a
 * switch from one field to the other carries on from the buffers last written.
 */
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
#include "ofDataPath.h"
#include "show_random.h"
#include <filesystem>
#include <cstdio>

namespace {
// Both field seeds draw from a generator started here.
constexpr uint32_t fieldRandomSeed = 1000;
}  // namespace

void Fields::setup(FieldPath path) {
    texture.allocate(fieldWidth, fieldHeight, GL_RGBA8);
    texture.bindAsImage(fieldImageUnit, GL_READ_WRITE, 0, GL_FALSE, 0);
    spareTexture_.allocate(fieldWidth, fieldHeight, GL_RGBA8);
    spareTexture_.bindAsImage(spareFieldImageUnit, GL_READ_WRITE, 0, GL_FALSE, 0);

    // path_ must agree with the class made below: shaders() and processor() cast backend_ on its
    // word alone.
    path_ = path;
    if (path_ == FieldPath::Cpu) {
        backend_ = std::make_unique<ProcessorFields>(texture);
        // The files are not run on this path: a broken or edited one changes nothing here, but
        // whoever edited it should know that.
        for (const std::string& file : fieldShadersNotAsBuilt()) {
            const std::string path = ofToDataPath(file);
            if (std::filesystem::exists(path))
                std::fprintf(stderr, "fields: \"%s\" is not the shader the processor path was built from; it steps the field as built\n",
                             path.c_str());
            else
                std::fprintf(stderr, "fields: \"%s\" is missing; the processor path steps the field as built\n", path.c_str());
        }
    } else {
        backend_ = std::make_unique<ShaderFields>();
    }

    seedU_.assign(fieldCells, 0.0f);
    seedV_.assign(fieldCells, 0.0f);
    ShowRandom random(fieldRandomSeed);
    fillReactionDiffusionSeed(random, seedU_.data(), seedV_.data());
    backend_->seed(seedU_.data(), seedV_.data());
}

void Fields::uploadUniforms(float showTime, float timeStep) { backend_->setUniforms(constants_, showTime, timeStep); }

int Fields::stepReactionDiffusion(const PassSteps& passes, int repetitions) {
    return backend_->stepReactionDiffusion(passes, repetitions, constants_, pingPong_);
}

int Fields::stepSmoothLife(float frameStep, const float* spectrum, int bandCount) {
    // Seeding waits for the first smooth-life frame because the reaction-diffusion field uses the
    // U pair until then. Both U buffers take the seed, so the start is the same whichever index
    // the earlier passes left.
    if (!smoothLifeSeeded_) {
        lifeSeed_.assign(fieldCells, 0.0f);
        ShowRandom random(fieldRandomSeed);
        fillSmoothLifeSeed(random, lifeSeed_.data());
        backend_->reseedSmoothLife(lifeSeed_.data());
        smoothLifeSeeded_ = true;
    }
    // Bands summing to 0.5 give 0.5 / 20 + 0.025 = 0.05 per tick; a frame of 2 ticks counts half,
    // so its passes advance the field by 0.05 in all. Silence still gives 0.025 per tick.
    const PassSteps passes = smoothLifePasses(frameStep, smoothLifeStepPerTick(spectrum, bandCount));
    return backend_->stepSmoothLife(passes, pingPong_);
}

const uint32_t* Fields::paintedField() const {
    const CpuFields* cpu = processor();
    return cpu ? cpu->paint() : nullptr;
}

ShaderFields* Fields::shaders() const {
    return path_ == FieldPath::Gpu ? static_cast<ShaderFields*>(backend_.get()) : nullptr;
}

// The unchecked cast holds because setup makes a ProcessorFields exactly when the path is Cpu.
// Before setup path_ is Gpu, so this returns null.
CpuFields* Fields::processor() const {
    return path_ == FieldPath::Cpu ? &static_cast<ProcessorFields*>(backend_.get())->cpu : nullptr;
}

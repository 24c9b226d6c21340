/*
 * Adapts the processor twins to the backend interface: it fills their four grids at seeding, and
 * for a step runs the passes and then uploads the painted field. Constants arrive with the
 * reaction-diffusion call, so setUniforms has nothing to keep.
 */
#include "fields/processor_fields.h"
#include "fields/cpu_fields_gl.h"
#include "fields/field_bindings.h"
#include "fields/field_grid.h"
#include <algorithm>

void ProcessorFields::seed(const float* u, const float* v) {
    const FieldPair first = fieldPairAt(0);
    std::copy(u, u + fieldCells, cpu.grid(first.readU));
    std::copy(v, v + fieldCells, cpu.grid(first.readV));
    std::fill(cpu.grid(first.writeU), cpu.grid(first.writeU) + fieldCells, 0.0f);
    std::fill(cpu.grid(first.writeV), cpu.grid(first.writeV) + fieldCells, 0.0f);
}

void ProcessorFields::reseedSmoothLife(const float* seed) {
    // Grids 0 and 2 are the two U buffers; V in 1 and 3 stays untouched.
    std::copy(seed, seed + fieldCells, cpu.grid(0));
    std::copy(seed, seed + fieldCells, cpu.grid(2));
}

int ProcessorFields::stepReactionDiffusion(const PassSteps& passes, int repetitions,
                                           const ReactionDiffusionConstants& constants, int& pingPong) {
    readBoundPictures(cpu);
    // When the step reports false, the upload is skipped and the count is 0, so the texture keeps
    // its earlier picture.
    if (!cpu.stepReactionDiffusion(passes, repetitions, constants, pingPong)) return 0;
    uploadPaintedField(cpu, fieldTexture_);
    return repetitions * passes.count;
}

int ProcessorFields::stepSmoothLife(const PassSteps& passes, int& pingPong) {
    if (!cpu.stepSmoothLife(passes, pingPong)) return 0;
    uploadPaintedField(cpu, fieldTexture_);
    return passes.count;
}

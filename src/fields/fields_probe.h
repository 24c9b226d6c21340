// What tests and benchmarks read of the fields behind their interface: the path's own
// backend, the ping-pong index, whether smooth life has been seeded, the seeds, the constants
// and the spare texture. The show reads none of it.
// Use: FieldsProbe::pingPong(fields); FieldsProbe::shaders(fields)->buffers[0];
#pragma once
#include "fields/fields.h"

struct FieldsProbe {
    static ShaderFields* shaders(const Fields& fields) { return fields.shaders(); }  // null on the processor path
    static CpuFields* processor(const Fields& fields) { return fields.processor(); }  // null on the shader path
    static int pingPong(const Fields& fields) { return fields.pingPong_; }
    static bool smoothLifeSeeded(const Fields& fields) { return fields.smoothLifeSeeded_; }
    static const std::vector<float>& seedU(const Fields& fields) { return fields.seedU_; }
    static const std::vector<float>& seedV(const Fields& fields) { return fields.seedV_; }
    static const std::vector<float>& lifeSeed(const Fields& fields) { return fields.lifeSeed_; }
    static const ReactionDiffusionConstants& constants(const Fields& fields) { return fields.constants_; }
    static const ofTexture& spareTexture(const Fields& fields) { return fields.spareTexture_; }
};

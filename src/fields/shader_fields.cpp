/*
 * Runs both fields as compute passes over storage buffers used in pairs, one read and one written.
 * The caller's pingPong picks the pair: a step binds it, advances the index, then runs the pass,
 * so on return the index is ready for the next one. The buffers get their storage in seed, and the
 * shaders their constants in setUniforms, so both come before the first step.
 */
#include "fields/shader_fields.h"
#include "fields/field_bindings.h"
#include "fields/field_grid.h"
#include "fields/field_shader.h"
#include "show_assets.h"
#include <vector>

namespace {
constexpr size_t fieldBytes = sizeof(float) * fieldCells;

// The U pair as a pass at this index reads and writes it; with the V pair too when asked.
void bindPairs(const ofBufferObject (&buffers)[4], int pingPong, bool withV) {
    const FieldPair pair = fieldPairAt(pingPong);
    buffers[pair.readU].bindBase(GL_SHADER_STORAGE_BUFFER, uReadBinding);
    buffers[pair.writeU].bindBase(GL_SHADER_STORAGE_BUFFER, uWriteBinding);
    // Smooth life works on U alone; the V bindings stay as the last pass left them.
    if (!withV) return;
    buffers[pair.readV].bindBase(GL_SHADER_STORAGE_BUFFER, vReadBinding);
    buffers[pair.writeV].bindBase(GL_SHADER_STORAGE_BUFFER, vWriteBinding);
}
}  // namespace

ShaderFields::ShaderFields() {
    loadFieldShader(reactionDiffusionShader, reactionDiffusionShaderPath);
    loadFieldShader(smoothLifeShader, smoothLifeShaderPath);
}

// The data is laid out for index 0, so stepping has to start there: the halves that index 0 writes
// hold only zeros.
void ShaderFields::seed(const float* u, const float* v) {
    const std::vector<float> zero(fieldCells, 0.0f);
    const FieldPair first = fieldPairAt(0);
    buffers[first.readU].allocate(fieldBytes, u, GL_DYNAMIC_DRAW);
    buffers[first.writeU].allocate(fieldBytes, zero.data(), GL_DYNAMIC_DRAW);
    buffers[first.readV].allocate(fieldBytes, v, GL_DYNAMIC_DRAW);
    buffers[first.writeV].allocate(fieldBytes, zero.data(), GL_DYNAMIC_DRAW);
}

// Both U buffers get the seed, so the next pass reads it whatever the current index is. V keeps
// its values.
void ShaderFields::reseedSmoothLife(const float* seed) {
    buffers[0].allocate(fieldBytes, seed, GL_DYNAMIC_DRAW);
    buffers[2].allocate(fieldBytes, seed, GL_DYNAMIC_DRAW);
}

// A uniform belongs to one program and is set while that program is bound, hence the two begin and
// end pairs.
void ShaderFields::setUniforms(const ReactionDiffusionConstants& constants, float showTime, float timeStep) {
    reactionDiffusionShader.begin();
    reactionDiffusionShader.setUniform1f("DA", constants.diffusionA);
    reactionDiffusionShader.setUniform1f("DB", constants.diffusionB);
    reactionDiffusionShader.setUniform1f("f", constants.feed);
    reactionDiffusionShader.setUniform1f("k", constants.kill);
    reactionDiffusionShader.setUniform1f("dt", timeStep);
    reactionDiffusionShader.setUniform1f("t", showTime);
    reactionDiffusionShader.end();
    smoothLifeShader.begin();
    smoothLifeShader.setUniform1f("t", showTime);
    smoothLifeShader.end();
}

// The constants argument goes unused because the shader already holds them. The whole pass list is
// run once per repetition: 2 passes and 15 repetitions make 30, which is also the result. With no
// repetitions nothing runs and pingPong stays as it was.
int ShaderFields::stepReactionDiffusion(const PassSteps& passes, int repetitions, const ReactionDiffusionConstants&,
                                        int& pingPong) {
    int run = 0;
    for (int repetition = 0; repetition < repetitions; ++repetition) {
        for (int i = 0; i < passes.count; ++i) {
            bindPairs(buffers, pingPong, true);
            pingPong = nextPingPong(pingPong);
            runFieldPass(reactionDiffusionShader, passes.dt[i]);
            ++run;
        }
    }
    return run;
}

int ShaderFields::stepSmoothLife(const PassSteps& passes, int& pingPong) {
    for (int i = 0; i < passes.count; ++i) {
        bindPairs(buffers, pingPong, false);
        pingPong = nextPingPong(pingPong);
        runFieldPass(smoothLifeShader, passes.dt[i]);
    }
    return passes.count;
}

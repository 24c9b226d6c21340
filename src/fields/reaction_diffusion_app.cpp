// Start-up and passes of the reaction-diffusion field ("data/GS.cs").
#include "fields/cpu_fields.h"
#include "fields/cpu_fields_gl.h"
#include "fields/field_passes.h"
#include "fields/field_shader.h"
#include "fields/field_shader_files.h"
#include "fields/reaction_diffusion_seed.h"
#include "ofApp.h"
#include "show_state.h"
#include <algorithm>

namespace {
constexpr GLuint fieldUnit = 4;
constexpr GLuint spareFieldUnit = 5;
constexpr size_t fieldBytes = sizeof(float) * fieldCells;

// Reads the latest U and V at bindings 0 and 2, writes the next at 1 and 3.
void bindPairs(const ofBufferObject (&buffers)[4]) {
    // At index 0, buffers 0 and 1 are read while 2 and 3 are written. At index 1, buffer 2 moves
    // to binding 0 and buffer 3 to binding 2, so the last pass's output becomes the input.
    buffers[0].bindBase(GL_SHADER_STORAGE_BUFFER, pingPongIndex);
    buffers[2].bindBase(GL_SHADER_STORAGE_BUFFER, 1 - pingPongIndex);
    buffers[1].bindBase(GL_SHADER_STORAGE_BUFFER, 2 + pingPongIndex);
    buffers[3].bindBase(GL_SHADER_STORAGE_BUFFER, 3 - pingPongIndex);
    // Flipped once the bindings are made, so on return the index already names the pair for the
    // following pass.
    pingPongIndex = 1 - pingPongIndex;
}
}  // namespace

void ofApp::setupReactionDiffusion() {
    loadFieldShader(rdShader, "data/GS.cs");

    fieldTexture.allocate(fieldWidth, fieldHeight, GL_RGBA8);
    fieldTexture.bindAsImage(fieldUnit, GL_READ_WRITE, 0, GL_FALSE, 0);
    fieldTexture2.allocate(fieldWidth, fieldHeight, GL_RGBA8);
    fieldTexture2.bindAsImage(spareFieldUnit, GL_READ_WRITE, 0, GL_FALSE, 0);

    // The seeds must be filled before the allocations below, which copy them into the buffers.
    fillReactionDiffusionSeed(seedU, seedV);
    fieldBuffers[0].allocate(fieldBytes, seedU, GL_DYNAMIC_DRAW);
    fieldBuffers[2].allocate(fieldBytes, seedU2, GL_DYNAMIC_DRAW);
    fieldBuffers[1].allocate(fieldBytes, seedV, GL_DYNAMIC_DRAW);
    fieldBuffers[3].allocate(fieldBytes, seedV2, GL_DYNAMIC_DRAW);

    fieldFbo.allocate(fieldWidth, fieldHeight, GL_RGBA8, 0);
    fieldFbo.begin();
    ofClear(255, 255, 255, 0);
    fieldFbo.end();

    rdDiffusionA = 0.82f;
    rdDiffusionB = 0.41f;
    rdFeed = 0.042f;
    rdKill = 0.0646f;
    timeStep = 0.3f;

    // The GL buffers and textures above are made on either path. Whether cpuFields is set is what
    // later tells stepReactionDiffusion which path to take.
    if (chooseFieldPath(fieldPathRequest, glRendererName(), fieldShadersAsBuilt()) == FieldPath::Cpu) {
        cpuFields = std::make_unique<CpuFields>();
        const float* seeds[4] = {seedU, seedV, seedU2, seedV2};  // in the order of fieldBuffers
        for (int i = 0; i < 4; ++i) std::copy(seeds[i], seeds[i] + fieldCells, cpuFields->grid(i));
    }
}

void ofApp::stepReactionDiffusion() {
    const PassSteps passes = reactionDiffusionPasses(frameStep, timeStep);
    if (cpuFields) {
        // The pictures are fetched before the passes run, so that this frame's bindings are the
        // ones used.
        readBoundPictures(*cpuFields);
        const ReactionDiffusionConstants constants{rdDiffusionA, rdDiffusionB, rdFeed, rdKill};
        if (cpuFields->stepReactionDiffusion(passes, stepsPerFrame, constants, pingPongIndex))
            uploadPaintedField(*cpuFields, fieldTexture);
        return;
    }
    // The same list of steps is replayed in each repetition: with 2.5 ticks it holds three passes,
    // so the frame dispatches three times stepsPerFrame.
    for (int repetition = 0; repetition < stepsPerFrame; ++repetition) {
        for (int i = 0; i < passes.count; ++i) {
            // Needed before each pass, not once a frame: without it a pass would read the old
            // input again and overwrite the result just written.
            bindPairs(fieldBuffers);
            runFieldPass(rdShader, passes.dt[i]);
        }
    }
}

// Start-up, one-time seed and passes of the smooth-life field ("data/smooth3gol2.cs"), which
// borrows the reaction-diffusion field's U pair from 110 s to 131.5 s.
#include "fields/cpu_fields.h"
#include "fields/cpu_fields_gl.h"
#include "fields/field_passes.h"
#include "fields/field_shader.h"
#include "fields/smooth_life_seed.h"
#include "ofApp.h"
#include "show_random.h"
#include "show_state.h"
#include <algorithm>

void ofApp::setupSmoothLife() { loadFieldShader(lifeShader, "data/smooth3gol2.cs"); }

void ofApp::stepSmoothLife() {
    if (!lifeReseeded) {
        // Seeding right before the fill keeps the start independent of draws made earlier in the
        // show.
        showSrand(1000);
        fillSmoothLifeSeed(lifeSeed);
        if (cpuFields) {
            // Both U grids get the seed, so the first pass reads it whichever way pingPongIndex
            // points.
            std::copy(lifeSeed, lifeSeed + fieldCells, cpuFields->grid(0));
            std::copy(lifeSeed, lifeSeed + fieldCells, cpuFields->grid(2));
        } else {
            // sizeof gives the byte count of the whole field only while lifeSeed is an array; for
            // a pointer it would be the pointer's own size.
            fieldBuffers[0].allocate(sizeof(lifeSeed), lifeSeed, GL_DYNAMIC_DRAW);
            fieldBuffers[2].allocate(sizeof(lifeSeed), lifeSeed, GL_DYNAMIC_DRAW);
        }
        lifeReseeded = true;
    }
    const double stepPerTick = smoothLifeStepPerTick(smoothedSpectrum.get(), bandCount);
    const PassSteps passes = smoothLifePasses(frameStep, stepPerTick);
    if (cpuFields) {
        // A frame without passes leaves the grid unchanged, so the upload is skipped.
        if (cpuFields->stepSmoothLife(passes, pingPongIndex)) uploadPaintedField(*cpuFields, fieldTexture);
        return;
    }
    for (int i = 0; i < passes.count; ++i) {
        // At index 0, buffer 0 sits at binding 0 and buffer 2 at binding 1; at index 1 they change
        // places.
        fieldBuffers[0].bindBase(GL_SHADER_STORAGE_BUFFER, pingPongIndex);
        fieldBuffers[2].bindBase(GL_SHADER_STORAGE_BUFFER, 1 - pingPongIndex);
        pingPongIndex = 1 - pingPongIndex;
        runFieldPass(lifeShader, passes.dt[i]);
    }
}

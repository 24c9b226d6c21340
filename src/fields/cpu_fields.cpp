#include "fields/cpu_fields.h"
#include "fields/cpu_reaction_diffusion.h"
#include "fields/cpu_smooth_life.h"
#include "fields/field_grid.h"
#include "fields/flush_denormals.h"

namespace {
// The buffer a pass reads U from: binding 0 holds fieldBuffers[0] while the index is 0, else [2].
int currentU(int pingPong) { return pingPong ? 2 : 0; }
}  // namespace

CpuFields::CpuFields() : paint_(fieldCells, 0) {
    for (std::vector<float>& g : grids_) g.assign(fieldCells, 0.0f);
}

bool CpuFields::stepReactionDiffusion(const PassSteps& passes, int repetitions, const ReactionDiffusionConstants& constants,
                                      int& pingPong) {
    if (repetitions <= 0) return false;
    ReactionDiffusionPasses run;
    const int u = currentU(pingPong);
    run.u[0] = grid(u);
    run.u[1] = grid(2 - u);
    run.v[0] = grid(u + 1);
    run.v[1] = grid(3 - u);
    run.floppy = {floppy.ink.data(), floppy.rowInked.data()};
    run.imprint = {imprint.ink.data(), imprint.rowInked.data()};
    run.diffusionA = constants.diffusionA;
    run.diffusionB = constants.diffusionB;
    run.feed = constants.feed;
    run.kill = constants.kill;
    run.steps = passes;
    run.repetitions = repetitions;
    run.paint = paint_.data();
    reactionDiffusion_.run(run, workers_);
    if (run.count() % 2) pingPong = 1 - pingPong;
    return true;
}

bool CpuFields::stepSmoothLife(const PassSteps& passes, int& pingPong) {
    SmoothLifePass pass;
    for (int i = 0; i < passes.count; ++i) {
        const int u = currentU(pingPong);
        pass.current = grid(u);
        pass.next = grid(2 - u);
        pass.dt = passes.dt[i];
        pass.paint = i == passes.count - 1 ? paint_.data() : nullptr;
        pingPong = 1 - pingPong;
        workers_.run(smoothLifeTileRows, [&pass](int begin, int end) {
            const FlushDenormals flush;
            smoothLifeBands(pass, begin, end);
        });
    }
    return passes.count > 0;
}

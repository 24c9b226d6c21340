#include "fields/cpu_fields.h"
#include "fields/cpu_reaction_diffusion.h"
#include "fields/cpu_smooth_life.h"
#include "fields/field_grid.h"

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
    ReactionDiffusionPass pass;
    pass.floppy = &floppy;
    pass.imprint = &imprint;
    pass.diffusionA = constants.diffusionA;
    pass.diffusionB = constants.diffusionB;
    pass.feed = constants.feed;
    pass.kill = constants.kill;
    for (int repetition = 0; repetition < repetitions; ++repetition) {
        for (int i = 0; i < passes.count; ++i) {
            const int u = currentU(pingPong);
            pass.u = grid(u);
            pass.uNext = grid(2 - u);
            pass.v = grid(u + 1);
            pass.vNext = grid(3 - u);
            pass.dt = passes.dt[i];
            const bool last = repetition == repetitions - 1 && i == passes.count - 1;
            pass.paint = last ? paint_.data() : nullptr;
            pingPong = 1 - pingPong;
            workers_.run(fieldHeight, [&pass](int begin, int end) { reactionDiffusionRows(pass, begin, end); });
        }
    }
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
        workers_.run(smoothLifeTileRows, [&pass](int begin, int end) { smoothLifeBands(pass, begin, end); });
    }
    return passes.count > 0;
}

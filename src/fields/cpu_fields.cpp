/*
 * Steps the four field grids on the worker threads, with the caller's ping-pong index choosing
 * which pair is read and which is written. Reaction-diffusion hands all its passes over in one
 * run, while smooth life loops over its own passes here. Both leave the index at the pair holding
 * the newest state.
 */
#include "fields/cpu_fields.h"
#include "fields/cpu_reaction_diffusion.h"
#include "fields/cpu_smooth_life.h"
#include "fields/field_bindings.h"
#include "fields/field_grid.h"
#include "fields/flush_denormals.h"

CpuFields::CpuFields() : paint_(fieldCells, 0) {
    for (std::vector<float>& g : grids_) g.assign(fieldCells, 0.0f);
}

bool CpuFields::stepReactionDiffusion(const PassSteps& passes, int repetitions, const ReactionDiffusionConstants& constants,
                                      int& pingPong) {
    if (repetitions <= 0) return false;
    ReactionDiffusionPasses run;
    const FieldPair pair = fieldPairAt(pingPong);
    run.u[0] = grid(pair.readU);
    run.u[1] = grid(pair.writeU);
    run.v[0] = grid(pair.readV);
    run.v[1] = grid(pair.writeV);
    run.floppy = {floppy.ink.data(), floppy.rowInked.data()};
    run.imprint = {imprint.ink.data(), imprint.rowInked.data()};
    run.constants = constants;
    run.steps = passes;
    run.repetitions = repetitions;
    run.paint = paint_.data();
    // After 15 passes the newest state is in the [1] buffers, after 16 back in [0].
    reactionDiffusion_.run(run, workers_);
    // Each pass flips the index, as each compute pass does.
    if (run.count() % 2) pingPong = nextPingPong(pingPong);
    return true;
}

bool CpuFields::stepSmoothLife(const PassSteps& passes, int& pingPong) {
    SmoothLifePass pass;
    for (int i = 0; i < passes.count; ++i) {
        const FieldPair pair = fieldPairAt(pingPong);
        pass.current = grid(pair.readU);
        pass.next = grid(pair.writeU);
        pass.dt = passes.dt[i];
        pass.paint = i == passes.count - 1 ? paint_.data() : nullptr;
        // The pass already holds its pointers, so flipping before the work starts is harmless.
        pingPong = nextPingPong(pingPong);
        // The bands share `pass` by reference and the next pass reads their output, so this call
        // must return only when all are done.
        workers_.run(smoothLifeTileRows, [&pass](int begin, int end) {
            const FlushDenormals flush;
            smoothLifeBands(pass, begin, end);
            // Bands count tile rows: at 20 rows of 1280 cells, band 2 starts at cell 51200.
            const size_t rowsCells = static_cast<size_t>(smoothLifeTile) * fieldWidth;
            flushStoredDenormals(pass.next + begin * rowsCells, (end - begin) * rowsCells);
        });
    }
    return passes.count > 0;
}

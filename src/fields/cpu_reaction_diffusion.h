// The processor twin of "data/GS.cs": Gray-Scott passes over the grid, operation for operation
// as the shader does them (same constants, same order, no fused multiply-add), with the palette
// painted only by the frame's last pass. Vectorised for the processor it runs on (Highway's
// run-time dispatch).
//
// A plain pass streams four grids of 3.7 MB through memory, and a frame runs up to 15, so the
// passes of a frame run several at a time: each band of rows is carried through up to
// `maxFusedPasses` passes while its rows are in cache, every pass a wavefront one row behind the
// one before, in three rolling rows per pass. A band computes one more row at each edge for
// every pass still to come (the rows its neighbours also compute), so no band waits for another.
// Every cell still goes through the same arithmetic on the same inputs: the result is the one of
// passes run one at a time, bit for bit, in the buffers where those would leave it.
// Use: CpuReactionDiffusion twin; ReactionDiffusionPasses passes; (grids, ink, steps...)
//      twin.run(passes, workers);
#pragma once
#include "fields/field_grid.h"
#include "fields/field_passes.h"
#include "fields/reaction_diffusion_constants.h"
#include "fields/row_workers.h"
#include <cstdint>
#include <vector>

// One row of one pass: the rows above, at and below the row in U and V, wrapping at the grid's
// edges, and where the new row goes.
struct ReactionDiffusionRow {
    int width = fieldWidth;
    const float* u[3] = {};
    const float* v[3] = {};
    float* uNext = nullptr;
    float* vNext = nullptr;
    const float* floppyInk = nullptr;   // image unit 6: the row's ink, or null when it has none
    const float* imprintInk = nullptr;  // image unit 7: likewise
    uint32_t* paint = nullptr;          // image unit 4 as RGBA8 pixels, or null: not painted
    ReactionDiffusionConstants constants;
    float dt = 0;
};

void reactionDiffusionRow(const ReactionDiffusionRow& row);

// A picture's ink as the passes see it: one value per cell and one flag per row (some ink).
struct InkRows {
    const float* ink = nullptr;
    const uint8_t* rowInked = nullptr;
};

// The passes of one frame over a grid of width x height cells (width >= 2).
struct ReactionDiffusionPasses {
    int width = fieldWidth, height = fieldHeight;
    // Each pair as the ping-pong finds it: the first pass reads [0] and writes [1], the next
    // reads [1], and so on. The newest state ends in [passes % 2], the one before in the other.
    float* u[2] = {};
    float* v[2] = {};
    InkRows floppy, imprint;
    ReactionDiffusionConstants constants;
    PassSteps steps;  // the passes of one repetition
    int repetitions = 0;
    uint32_t* paint = nullptr;  // painted by the last pass, or null

    int count() const { return steps.count * repetitions; }
    float dt(int pass) const { return steps.dt[pass % steps.count]; }
};

// Passes held in cache at once: 16 of them keep a band's rolling rows (3 rows of U and V per
// pass, 30 KB at the show's width) within a core's level-2 cache.
constexpr int defaultFusedPasses = 16;

class CpuReactionDiffusion {
public:
    // Runs all passes of `passes` on `workers`, at most `maxFusedPasses` at a time.
    void run(const ReactionDiffusionPasses& passes, RowWorkers& workers, int maxFusedPasses = defaultFusedPasses);

private:
    // A band's own memory: copies of the rows next to it as they were before the passes (a
    // neighbour may overwrite them), and three rolling rows of U and V for each pass.
    struct Band {
        std::vector<float> halo;
        std::vector<float> rolling;
    };
    struct Chunk;
    void copyHalo(const Chunk& chunk, Band& band, int begin, int end) const;
    void runBand(const Chunk& chunk, Band& band, int begin, int end) const;

    std::vector<Band> bands_;
};

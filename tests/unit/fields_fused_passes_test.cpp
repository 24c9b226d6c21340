// Reaction-diffusion passes run several at a time against the same passes run one at a time,
// bit for bit: the newest state, the state before it in the other buffer of each pair, and the
// painted field, on grids from a couple of cells to the show's, cut into bands by one to four
// threads, so that the bands' edges, the grid's wrap and halos taller than a band are crossed,
// with ink of both pictures on rows at the bands' edges.
#include "fields/cpu_reaction_diffusion.h"
#include "fields/flush_denormals.h"
#include "fields/row_workers.h"
#include <gtest/gtest.h>
#include <cstdint>
#include <random>
#include <vector>

namespace {
struct Grids {
    int width, height;
    std::vector<float> u[2], v[2];
    std::vector<uint32_t> paint;
    std::vector<float> floppyInk, imprintInk;
    std::vector<uint8_t> floppyRows, imprintRows;

    // Both buffers of each pair hold different noise in the reaction's busy range, so that a
    // pass reading the wrong one shows; both pictures ink some rows and leave others blank.
    Grids(int w, int h) : width(w), height(h) {
        const size_t cells = static_cast<size_t>(w) * h;
        std::mt19937 random(static_cast<unsigned>(w * 1000 + h));
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        for (int i = 0; i < 2; ++i) {
            u[i].resize(cells);
            v[i].resize(cells);
            for (size_t c = 0; c < cells; ++c) {
                u[i][c] = 1.2f * unit(random);
                v[i][c] = 0.6f * unit(random);
            }
        }
        paint.assign(cells, 0xDEADBEEFu);
        floppyInk.assign(cells, 0.0f);
        imprintInk.assign(cells, 0.0f);
        floppyRows.assign(h, 0);
        imprintRows.assign(h, 0);
        for (int y = 0; y < h; ++y) {
            floppyRows[y] = y % 3 == 0;
            imprintRows[y] = y % 4 != 1;
            for (int x = 0; x < w; ++x) {
                if (floppyRows[y]) floppyInk[static_cast<size_t>(y) * w + x] = unit(random);
                if (imprintRows[y]) imprintInk[static_cast<size_t>(y) * w + x] = unit(random) < 0.5f ? 0.0f : unit(random);
            }
        }
    }

    ReactionDiffusionPasses passes(const PassSteps& steps, int repetitions) {
        ReactionDiffusionPasses run;
        run.width = width;
        run.height = height;
        for (int i = 0; i < 2; ++i) {
            run.u[i] = u[i].data();
            run.v[i] = v[i].data();
        }
        run.floppy = {floppyInk.data(), floppyRows.data()};
        run.imprint = {imprintInk.data(), imprintRows.data()};
        run.steps = steps;
        run.repetitions = repetitions;
        run.paint = paint.data();
        return run;
    }
};

// The passes one at a time over the whole grid, each reading the pair the one before wrote,
// with denormals flushed like the runner's threads do.
void runOneAtATime(const ReactionDiffusionPasses& run) {
    const FlushDenormals flush;
    const size_t w = static_cast<size_t>(run.width);
    for (int pass = 0; pass < run.count(); ++pass) {
        const int from = pass % 2, to = 1 - from;
        for (int y = 0; y < run.height; ++y) {
            const int rows[3] = {(y + run.height - 1) % run.height, y, (y + 1) % run.height};
            ReactionDiffusionRow row;
            row.width = run.width;
            for (int i = 0; i < 3; ++i) {
                row.u[i] = run.u[from] + rows[i] * w;
                row.v[i] = run.v[from] + rows[i] * w;
            }
            row.uNext = run.u[to] + y * w;
            row.vNext = run.v[to] + y * w;
            row.floppyInk = run.floppy.rowInked[y] ? run.floppy.ink + y * w : nullptr;
            row.imprintInk = run.imprint.rowInked[y] ? run.imprint.ink + y * w : nullptr;
            row.paint = pass == run.count() - 1 ? run.paint + y * w : nullptr;
            row.constants = run.constants;
            row.dt = run.dt(pass);
            reactionDiffusionRow(row);
        }
    }
}

PassSteps stepsOf(std::initializer_list<float> dts) {
    PassSteps steps;
    for (float dt : dts) steps.dt[steps.count++] = dt;
    return steps;
}

struct Case {
    int width, height, threads;
    PassSteps steps;
    int repetitions;
    int maxFused;
};

TEST(FusedReactionDiffusion, GivesThePassesRunOneAtATimeBitForBit) {
    const PassSteps one = stepsOf({1.2f}), frame = stepsOf({1.4f, 1.4f, 0.7f});
    const Case cases[] = {
        // Tiny grids: halos taller than the bands and than the grid, wrapping several times.
        {2, 1, 1, frame, 2, 16},
        {5, 3, 2, frame, 3, 4},
        {17, 11, 3, one, 2, 16},
        {17, 11, 4, frame, 5, 16},
        {40, 24, 2, one, 1, 16},   // one pass: no halo, nothing before it to leave
        {40, 24, 3, one, 13, 16},  // odd, in one chunk
        {40, 24, 2, frame, 5, 4},  // 15 passes in chunks of 4, 4, 4, 3
        {40, 24, 1, one, 20, 6},   // even chunks only: every one writes over what it reads
        // The show's grid as the show steps it: 13 passes, and 20 in chunks of 7, 7 and 6.
        {1280, 720, 2, one, 13, 16},
        {1280, 720, 3, stepsOf({1.0f, 1.0f, 1.0f, 1.0f}), 5, 7},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << ", " << c.threads << " threads, "
                                        << c.steps.count * c.repetitions << " passes, " << c.maxFused << " at a time");
        Grids expected(c.width, c.height), actual(c.width, c.height);
        runOneAtATime(expected.passes(c.steps, c.repetitions));
        RowWorkers workers(c.threads);
        CpuReactionDiffusion fused;
        fused.run(actual.passes(c.steps, c.repetitions), workers, c.maxFused);
        for (int i = 0; i < 2; ++i) {
            EXPECT_TRUE(actual.u[i] == expected.u[i]) << "U buffer " << i;
            EXPECT_TRUE(actual.v[i] == expected.v[i]) << "V buffer " << i;
        }
        EXPECT_TRUE(actual.paint == expected.paint);
    }
}

// Frame after frame through the same runner: its bands' memory, sized by the first frame, must
// serve the next ones of other lengths, and the ping-pong carries on from where it stands.
TEST(FusedReactionDiffusion, FramesOfOtherLengthsFollowOneAnother) {
    Grids expected(64, 30), actual(64, 30);
    RowWorkers workers(2);
    CpuReactionDiffusion fused;
    int parity = 0;
    for (int passes : {5, 2, 16, 3, 1}) {
        auto frame = [&](Grids& g) {
            ReactionDiffusionPasses run = g.passes(stepsOf({1.3f}), passes);
            if (parity) {
                std::swap(run.u[0], run.u[1]);
                std::swap(run.v[0], run.v[1]);
            }
            return run;
        };
        runOneAtATime(frame(expected));
        fused.run(frame(actual), workers, 4);
        parity = (parity + passes) % 2;
    }
    for (int i = 0; i < 2; ++i) {
        EXPECT_TRUE(actual.u[i] == expected.u[i]) << "U buffer " << i;
        EXPECT_TRUE(actual.v[i] == expected.v[i]) << "V buffer " << i;
    }
    EXPECT_TRUE(actual.paint == expected.paint);
}
}  // namespace

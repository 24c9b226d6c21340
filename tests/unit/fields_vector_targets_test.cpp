// The twins on every vector target this build has and the processor runs, against the best
// one (AVX-512 on a machine that has it, which the shaders are held against there): the AVX2
// code most viewers' machines run gives the same bytes, field and colours, so a machine with
// AVX-512 keeps both under test. Targets without fused multiply-adds (SSE4 and below) round
// Highway's exp differently: they are held to the same bytes where no exp is taken.
#include "fields/cpu_reaction_diffusion.h"
#include "fields/cpu_smooth_life.h"
#include "fields/flush_denormals.h"
#include "fields/row_workers.h"
#include "vector_targets.h"
#include "smooth_life_noise.h"
#include <gtest/gtest.h>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {
// A frame of reaction-diffusion passes from noise in the reaction's busy range, the floppy's
// ink on some rows and, when `imprint`, a greeting's (its pull takes an exp) on others.
struct ReactionDiffusionFrame {
    std::vector<float> u[2], v[2], floppyInk, imprintInk;
    std::vector<uint8_t> floppyRows, imprintRows;
    std::vector<uint32_t> paint = std::vector<uint32_t>(fieldCells, 0u);

    explicit ReactionDiffusionFrame(bool imprint) {
        std::mt19937 random(11);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        for (int i = 0; i < 2; ++i) {
            u[i].resize(fieldCells);
            v[i].resize(fieldCells);
            for (int c = 0; c < fieldCells; ++c) {
                u[i][c] = 1.2f * unit(random);
                v[i][c] = 0.6f * unit(random);
            }
        }
        floppyInk.assign(fieldCells, 0.0f);
        imprintInk.assign(fieldCells, 0.0f);
        floppyRows.assign(fieldHeight, 0);
        imprintRows.assign(fieldHeight, 0);
        for (int y = 0; y < fieldHeight; ++y) {
            floppyRows[y] = y % 3 == 0;
            imprintRows[y] = imprint && y % 3 == 1;
            for (int x = 0; x < fieldWidth; ++x) {
                if (floppyRows[y]) floppyInk[y * fieldWidth + x] = unit(random);
                if (imprintRows[y]) imprintInk[y * fieldWidth + x] = unit(random);
            }
        }
        ReactionDiffusionPasses run;
        for (int i = 0; i < 2; ++i) {
            run.u[i] = u[i].data();
            run.v[i] = v[i].data();
        }
        run.floppy = {floppyInk.data(), floppyRows.data()};
        run.imprint = {imprintInk.data(), imprintRows.data()};
        run.steps = reactionDiffusionPasses(2.5f, 1.2f);
        run.repetitions = 4;
        run.paint = paint.data();
        RowWorkers workers(2);
        CpuReactionDiffusion().run(run, workers);
    }
    bool operator==(const ReactionDiffusionFrame& o) const {
        return u[0] == o.u[0] && u[1] == o.u[1] && v[0] == o.v[0] && v[1] == o.v[1] && paint == o.paint;
    }
};

// Smooth-life passes from noise with a blob of 24, as the seed has, the last one painted.
struct SmoothLifeFrames {
    std::vector<float> grid[2];
    std::vector<uint32_t> paint = std::vector<uint32_t>(fieldCells, 0u);

    SmoothLifeFrames() {
        grid[0] = smoothLifeNoise(5);
        grid[1].assign(fieldCells, 0.0f);
        RowWorkers workers(2);
        const int count = 3;
        for (int pass = 0; pass < count; ++pass) {
            SmoothLifePass p;
            p.current = grid[pass % 2].data();
            p.next = grid[1 - pass % 2].data();
            p.dt = 0.1f;
            p.paint = pass == count - 1 ? paint.data() : nullptr;
            workers.run(smoothLifeTileRows, [&p](int begin, int end) {
                const FlushDenormals flush;
                smoothLifeBands(p, begin, end);
            });
        }
    }
    bool operator==(const SmoothLifeFrames& o) const {
        return grid[0] == o.grid[0] && grid[1] == o.grid[1] && paint == o.paint;
    }
};

// Runs `check` once on each target the build has and the processor runs but the best, with
// the best one's results, which `make` computes; the best is restored after.
template <class Make, class Check>
void onEachOtherTarget(const Make& make, const Check& check) {
    const std::vector<int64_t> targets = vectorTargets();
    ASSERT_FALSE(targets.empty());
    const auto best = make();
    for (size_t i = 1; i < targets.size(); ++i) {
        runVectorTarget(targets[i]);
        SCOPED_TRACE(ofVectorTargetName());
        ASSERT_EQ(ofVectorTargetName(), std::string(hwy::TargetName(targets[i])));
        check(targets[i], best, make());
    }
    runVectorTarget(0);
}

constexpr int64_t fusedMultiplyAddTargets = HWY_AVX2 | HWY_AVX3 | HWY_AVX3_DL;
}  // namespace

TEST(FieldsVectorTargets, ReactionDiffusionGivesTheSameBytesOnEveryTarget) {
    for (bool imprint : {false, true}) {
        SCOPED_TRACE(imprint ? "with an imprint" : "without an imprint");
        onEachOtherTarget([imprint] { return ReactionDiffusionFrame(imprint); },
                          [imprint](int64_t target, const ReactionDiffusionFrame& best, const ReactionDiffusionFrame& other) {
                              if (imprint && (target & fusedMultiplyAddTargets) == 0) return;
                              EXPECT_TRUE(other == best);
                          });
    }
}

TEST(FieldsVectorTargets, SmoothLifeGivesTheSameBytesOnTargetsWithFusedMultiplyAdds) {
    onEachOtherTarget([] { return SmoothLifeFrames(); },
                      [](int64_t target, const SmoothLifeFrames& best, const SmoothLifeFrames& other) {
                          if ((target & fusedMultiplyAddTargets) == 0) return;
                          EXPECT_TRUE(other == best);
                      });
}

/*
 * Checks how a frame's length in ticks is cut into the time steps of the two fields' passes, and
 * how the music's spectrum sets the smooth-life step. Each pass list is compared in both length
 * and values, so an extra empty pass fails as well as a wrong step.
 */
#include "fields/field_passes.h"
#include <cmath>
#include <gtest/gtest.h>
#include <limits>
#include <vector>

namespace {
// Copies only the first count entries, so what lies behind them in the fixed array does not
// matter.
std::vector<float> steps(const PassSteps& p) { return std::vector<float>(p.dt, p.dt + p.count); }

TEST(FieldPasses, ReactionDiffusionCutsTheFrameIntoStepsOfAtMostOneTick) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // A last partial tick gets a proportionally shorter step: 2.5 ticks give 1, 1 and 0.5. Zero
    // ticks still give one pass, with a zero step, and NaN is treated like a frame over the cap.
    const struct {
        float frameStep, timeStep;
        std::vector<float> dt;
    } cases[] = {
        {1.f, 1.2f, {1.2f}},
        {2.5f, 1.f, {1.f, 1.f, 0.5f}},
        {0.5f, 1.f, {0.5f}},
        {3.f, 1.35f, {1.35f, 1.35f, 1.35f}},
        {0.f, 1.f, {0.f}},
        // A frame counts at most four ticks, however long it lasted.
        {4.f, 1.f, {1.f, 1.f, 1.f, 1.f}},
        {10.f, 1.4f, {1.4f, 1.4f, 1.4f, 1.4f}},
        {nan, 1.f, {1.f, 1.f, 1.f, 1.f}},
    };
    for (const auto& c : cases) {
        const std::vector<float> got = steps(reactionDiffusionPasses(c.frameStep, c.timeStep));
        ASSERT_EQ(got.size(), c.dt.size()) << "frameStep " << c.frameStep;
        for (size_t i = 0; i < got.size(); ++i) EXPECT_FLOAT_EQ(got[i], c.dt[i]) << "frameStep " << c.frameStep;
    }
}

TEST(FieldPasses, SmoothLifeRunsHalfTheFrameTicks) {
    // Three frame ticks are 1.5 field ticks, hence 0.1 and then 0.05; the cap of four frame ticks
    // leaves two passes.
    const struct {
        float frameStep;
        std::vector<float> dt;
    } cases[] = {
        {1.f, {0.05f}},
        {2.f, {0.1f}},
        {3.f, {0.1f, 0.05f}},
        {4.f, {0.1f, 0.1f}},
        {10.f, {0.1f, 0.1f}},
    };
    for (const auto& c : cases) {
        const std::vector<float> got = steps(smoothLifePasses(c.frameStep, 0.1));
        ASSERT_EQ(got.size(), c.dt.size()) << "frameStep " << c.frameStep;
        for (size_t i = 0; i < got.size(); ++i) EXPECT_FLOAT_EQ(got[i], c.dt[i]) << "frameStep " << c.frameStep;
    }
}

TEST(FieldPasses, SmoothLifeStepFollowsTheSpectrumSum) {
    float spectrum[128] = {};
    EXPECT_DOUBLE_EQ(smoothLifeStepPerTick(spectrum, 64), 0.025);  // silence
    EXPECT_DOUBLE_EQ(smoothLifeStepPerTick(nullptr, 0), 0.025);
    EXPECT_DOUBLE_EQ(smoothLifeStepPerTick(nullptr, -3), 0.025);
    // The bands sum to 1.5, and 1.5 / 20 + 0.025 = 0.1.
    for (int i = 0; i < 64; ++i) spectrum[i] = 1.5f / 64;
    spectrum[64] = 100.f;  // past the bands in use
    EXPECT_NEAR(smoothLifeStepPerTick(spectrum, 64), 0.1, 1e-7);
    // The sum is a float: 0.1 added ten times is 1.0000001192..., not 1.
    for (int i = 0; i < 10; ++i) spectrum[i] = 0.1f;
    // Adds in the same order and type, to reproduce the same rounding.
    float sum = 0;
    for (int i = 0; i < 10; ++i) sum += 0.1f;
    EXPECT_DOUBLE_EQ(smoothLifeStepPerTick(spectrum, 10), sum / 20.0 + 0.025);
}
}  // namespace

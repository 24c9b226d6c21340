/*
 * Pins the show's timetable: the phase a show time falls in, the time step and repetitions each
 * reaction-diffusion phase gives for it, and the ticks a frame's duration makes. The tests walk
 * tables of times, many of them placed on a bound and just past it, so that a bound that moves, or
 * changes the side it belongs to, fails a row naming its time.
 */
#include "phase_table.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {
struct PhaseCase {
    float time;
    ShowPhase phase;
};

// The bounds do not all fall the same way. 110 and 131.5 already belong to the phase they open,
// while the soft-body windows leave their edges out: 242.5, 268 and 271 still give the second
// reaction-diffusion phase.
TEST(PhaseTable, PhaseAtEdgesOfEveryWindow) {
    const PhaseCase cases[] = {
        {0.f, ShowPhase::FirstReactionDiffusion},
        {109.99f, ShowPhase::FirstReactionDiffusion},
        {110.f, ShowPhase::SmoothLife},
        {131.49f, ShowPhase::SmoothLife},
        {131.5f, ShowPhase::SecondReactionDiffusion},
        {242.5f, ShowPhase::SecondReactionDiffusion},
        {242.51f, ShowPhase::SoftBodies},
        {267.99f, ShowPhase::SoftBodies},
        {268.f, ShowPhase::SecondReactionDiffusion},
        {270.f, ShowPhase::SecondReactionDiffusion},
        {271.f, ShowPhase::SecondReactionDiffusion},
        {271.01f, ShowPhase::SoftBodies},
        {275.f, ShowPhase::SecondReactionDiffusion},
        {400.f, ShowPhase::SecondReactionDiffusion},
    };
    for (const auto& c : cases) EXPECT_EQ(showPhaseAt(c.time), c.phase) << "at " << c.time;
}

TEST(PhaseTable, FirstPhaseKeepsValuesUpTo45AndFollowsTheTableAfter) {
    // Neither value occurs in the table's rows below, so getting them back proves they were passed
    // through.
    const FieldSpeed keys{0.6f, 2};  // as left by '+' presses
    // A row's upper bound belongs to it: 45 still returns the given values and 48 still gives 15
    // steps. The slow spell seen at 46.5 interrupts the {1.4, 15} stretch, which is back by 47.5.
    struct Case {
        float time;
        FieldSpeed expected;
    } cases[] = {
        {10.f, keys},          {45.f, keys},          {45.01f, {1.4f, 15}}, {46.f, {1.4f, 15}},
        {46.5f, {1.0f, 4}},    {47.5f, {1.4f, 15}},  {48.f, {1.4f, 15}},   {48.01f, {1.0f, 5}},
        {109.f, {1.0f, 5}},
    };
    for (const auto& c : cases) {
        const FieldSpeed s = firstPhaseSpeed(c.time, keys);
        EXPECT_FLOAT_EQ(s.timeStep, c.expected.timeStep) << "at " << c.time;
        EXPECT_EQ(s.stepsPerFrame, c.expected.stepsPerFrame) << "at " << c.time;
    }
}

TEST(PhaseTable, SecondPhaseRows) {
    // The float nearest 235.698914 lies just below it; the next float up is past the bound.
    const float lastBefore = 235.698914f;
    // Floats between 128 and 256 lie 2^-16 apart, about 0.000015, so these two neighbours pin the
    // bound as closely as a float time can.
    const float firstAfter = std::nextafter(lastBefore, 300.f);
    struct Case {
        float time;
        FieldSpeed expected;
    } cases[] = {
        {131.5f, {1.35f, 13}},    {185.f, {1.35f, 13}}, {185.01f, {1.2f, 10}}, {lastBefore, {1.2f, 10}},
        {firstAfter, {1.0f, 4}}, {260.f, {1.0f, 4}},   {269.f, {1.0f, 2}},
    };
    for (const auto& c : cases) {
        const FieldSpeed s = secondPhaseSpeed(c.time);
        EXPECT_FLOAT_EQ(s.timeStep, c.expected.timeStep) << "at " << c.time;
        EXPECT_EQ(s.stepsPerFrame, c.expected.stepsPerFrame) << "at " << c.time;
    }
}

// The result is seconds times 60 and keeps fractions: 1/120 s gives 0.5. The limit of four ticks a
// frame belongs to planFrame, not to this conversion.
TEST(PhaseTable, FrameStepCountsSixtiethsOfASecond) {
    struct Case {
        double seconds;
        float ticks;
    } cases[] = {{1.0 / 60, 1.f}, {1.0 / 30, 2.f}, {1.0 / 20, 3.f}, {0.0, 0.f}, {1.0 / 120, 0.5f}};
    for (const auto& c : cases) EXPECT_FLOAT_EQ(frameStepFromDuration(c.seconds), c.ticks) << c.seconds;
}
}  // namespace

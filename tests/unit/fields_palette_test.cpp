// The reaction-diffusion field's colours as "data/GS.cs" paints them, worked out one cell at a
// time in plain float arithmetic (GLSL's smoothstep, mix and rgba8 rounding), against the twin's
// painted row on every vector target: V at and next to the ends of the palette's three ramps,
// on them, off them, at the smallest floats where a quiet field's V stops, and clamped from
// outside [0, 1], in vectors that lie wholly off the ramps (one colour or several) and vectors
// that mix both; and every float (but denormals) from 0 to beyond the last of the ground's
// colour, which the twin paints without working it out.
#include "fields/cpu_reaction_diffusion.h"
#include "fields/flush_denormals.h"
#include "vector_targets.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {
float smoothstep(float e0, float e1, float x) {
    const float t = std::min(std::max((x - e0) / (e1 - e0), 0.0f), 1.0f);
    return t * t * (3.0f - 2.0f * t);
}
float mix(float x, float y, float a) { return x * (1.0f - a) + y * a; }

uint32_t colourOf(float v) {
    const float ground[3] = {0.02f, 0.03f, 0.07f}, teal[3] = {0.05f, 0.35f, 0.45f}, cream[3] = {0.95f, 0.78f, 0.50f},
                coral[3] = {1.0f, 0.42f, 0.32f};
    const float edge = smoothstep(0.0f, 0.14f, v), inside = smoothstep(0.14f, 0.29f, v), letter = smoothstep(0.4f, 0.5f, v);
    uint32_t pixel = 0xFF000000u;
    for (int c = 0; c < 3; ++c) {
        const float channel = mix(mix(mix(ground[c], teal[c], edge), cream[c], inside), coral[c], letter);
        pixel |= static_cast<uint32_t>(std::nearbyint(std::min(std::max(channel, 0.0f), 1.0f) * 255.0f)) << (8 * c);
    }
    return pixel;
}

// Runs of 16 cells, each run drawn from one kind: one off-ramp value, several off-ramp values,
// or off-ramp values with one cell on a ramp or at a ramp's end.
std::vector<float> rowOfValues(int width) {
    // Off the ramps, or on the first so little that the colour is the ground's (V up to 0.005).
    const float offRamp[] = {0.0f, -0.25f, 9.6e-38f, 1e-30f, 0.002f, 0.005f, 0.29f, 0.35f, 0.4f,
                             std::nextafter(0.4f, 0.0f), 0.5f, 0.8f, 1.0f, 1.7f};
    const float onOrAtRamps[] = {std::nextafter(0.005f, 1.0f), 0.006f, 0.07f, 0.14f, std::nextafter(0.14f, 1.0f),
                                 std::nextafter(0.29f, 0.0f), 0.2f, std::nextafter(0.4f, 1.0f), 0.45f,
                                 std::nextafter(0.5f, 0.0f)};
    std::mt19937 random(9);
    const auto pick = [&](const auto& values) { return values[random() % std::size(values)]; };
    std::vector<float> v(width);
    for (int run = 0; run * 16 < width; ++run) {
        const int kind = run % 3;
        const float single = pick(offRamp);
        for (int i = run * 16; i < std::min(width, run * 16 + 16); ++i) v[i] = kind == 0 ? single : pick(offRamp);
        if (kind == 2) v[std::min(width - 1, run * 16 + static_cast<int>(random() % 16))] = pick(onOrAtRamps);
    }
    return v;
}

// The twin's row with `values` as V (dt 0: V as given, clamped to [0, 1]): the colours, and
// failures for V that does not come out as given.
std::vector<uint32_t> paintedRow(const std::vector<float>& values) {
    const int width = static_cast<int>(values.size());
    const std::vector<float> u(width, 1.0f);
    std::vector<float> uNext(width), vNext(width);
    std::vector<uint32_t> paint(width, 0u);
    ReactionDiffusionRow row;
    row.width = width;
    for (int i = 0; i < 3; ++i) {
        row.u[i] = u.data();
        row.v[i] = values.data();
    }
    row.uNext = uNext.data();
    row.vNext = vNext.data();
    row.paint = paint.data();
    row.dt = 0;
    {
        const FlushDenormals flush;
        reactionDiffusionRow(row);
    }
    for (int x = 0; x < width; ++x) EXPECT_EQ(vNext[x], std::min(std::max(values[x], 0.0f), 1.0f)) << "cell " << x;
    return paint;
}
}  // namespace

TEST(FieldsPalette, EveryCellHasTheShadersColourOfItsV) {
    const std::vector<float> values = rowOfValues(fieldWidth);
    for (int64_t target : vectorTargets()) {
        runVectorTarget(target);
        SCOPED_TRACE(ofVectorTargetName());
        const std::vector<uint32_t> paint = paintedRow(values);
        int wrong = 0;
        for (int x = 0; x < fieldWidth; ++x) {
            const float v = std::min(std::max(values[x], 0.0f), 1.0f);
            if (paint[x] != colourOf(v) && ++wrong <= 5)
                ADD_FAILURE() << "cell " << x << ", V " << v << ": " << std::hex << paint[x] << " instead of " << colourOf(v);
        }
    }
    runVectorTarget(0);
}

// Each float from 0 to 0.0075: the ground's colour ends on the way, and the twin paints it where
// the shader does.
TEST(FieldsPalette, EveryFloatUpToTheGroundsEndHasTheShadersColour) {
    std::vector<float> values(fieldWidth);
    const uint32_t ground = colourOf(0.0f);
    float v = 0;
    bool groundEnded = false;
    while (v < 0.0075f) {
        for (float& value : values) {
            value = v;
            // Every float in the top binades, where the ramp's weight is largest; sparser below,
            // and no denormals (the passes flush them).
            v = v == 0 ? FLT_MIN : v < 0.002f ? std::nextafter(v * 1.001f, 1.0f) : std::nextafter(v, 1.0f);
        }
        const std::vector<uint32_t> paint = paintedRow(values);
        for (int x = 0; x < fieldWidth; ++x) {
            const uint32_t expected = colourOf(values[x]);
            if (expected != ground) groundEnded = true;
            if (paint[x] != expected) {
                ADD_FAILURE() << "V " << values[x] << ": " << std::hex << paint[x] << " instead of " << expected;
                return;
            }
        }
    }
    EXPECT_TRUE(groundEnded);
}

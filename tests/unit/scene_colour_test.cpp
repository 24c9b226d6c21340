// 8-bit colours as the soft-body scene's point light is coloured with them: scaled by a float
// with clamping and truncation, brought to a brightness, and turned into float colours.
#include "ofColor.h"
#include <gtest/gtest.h>

namespace {
struct Rgba {
    int r, g, b, a;
};

// Takes plain integers, so a failure prints numbers and not characters.
void expectColour(const ofColor& c, Rgba expected) {
    EXPECT_EQ(c.r, expected.r);
    EXPECT_EQ(c.g, expected.g);
    EXPECT_EQ(c.b, expected.b);
    EXPECT_EQ(c.a, expected.a);
}

struct ScaleCase {
    Rgba colour;
    float factor;
    Rgba expected;
};

// The factor works on red, green and blue only: at 1.5 the colour 200, 100, 50 becomes 300, 150,
// 75, and just the 300 is cut to 255, while alpha stays 77. A negative factor ends at 0 and does
// not wrap round.
TEST(SceneColour, ScalingClampsAndTruncatesRgbAndKeepsAlpha) {
    const ScaleCase cases[] = {
        {{170, 170, 170, 0}, 0.1f, {17, 17, 17, 0}},
        {{170, 170, 170, 0}, 0.5f, {85, 85, 85, 0}},
        {{2, 2, 2, 0}, 0.5f, {1, 1, 1, 0}},
        {{3, 5, 7, 9}, 0.5f, {1, 2, 3, 9}},          // 1.5, 2.5, 3.5 truncated
        {{200, 100, 50, 77}, 1.5f, {255, 150, 75, 77}},  // 300 clamped
        {{200, 100, 50, 77}, -1.f, {0, 0, 0, 77}},
    };
    for (const ScaleCase& c : cases) {
        const ofColor colour(c.colour.r, c.colour.g, c.colour.b, c.colour.a);
        SCOPED_TRACE(c.factor);
        expectColour(colour * c.factor, c.expected);
    }
}

// The factor is the brightness over the largest component, so 200 over 40 turns 10, 20, 40 into
// 50, 100, 200. A brightness of 300 is not clamped first: 300 over 100 gives 3, and only red is
// cut to 255, while green and blue reach 150 and 75.
TEST(SceneColour, SetBrightnessScalesTheLargestComponentToTheValue) {
    const struct {
        Rgba colour;
        float brightness;
        Rgba expected;
    } cases[] = {
        {{170, 170, 170, 0}, 2, {2, 2, 2, 0}},
        {{170, 85, 0, 40}, 2, {2, 1, 0, 40}},
        {{10, 20, 40, 255}, 200, {50, 100, 200, 255}},
        {{0, 0, 0, 255}, 30, {30, 30, 30, 255}},  // black has no hue: grey of that brightness
        {{100, 50, 25, 255}, 300, {255, 150, 75, 255}},
    };
    for (const auto& c : cases) {
        ofColor colour(c.colour.r, c.colour.g, c.colour.b, c.colour.a);
        colour.setBrightness(c.brightness);
        SCOPED_TRACE(c.brightness);
        expectColour(colour, c.expected);
    }
}

TEST(SceneColour, ConstructionClampsAndFloatFormDividesBy255) {
    expectColour(ofColor(300.f, -4.f, 12.9f, 255.f), {255, 0, 12, 255});
    // A single value makes a grey with full alpha.
    expectColour(ofColor(36), {36, 36, 36, 255});

    const ofFloatColor f(ofColor(17, 85, 1, 0));
    EXPECT_FLOAT_EQ(f.r, 17 / 255.f);
    EXPECT_FLOAT_EQ(f.g, 85 / 255.f);
    EXPECT_FLOAT_EQ(f.b, 1 / 255.f);
    EXPECT_FLOAT_EQ(f.a, 0.f);
}
}  // namespace

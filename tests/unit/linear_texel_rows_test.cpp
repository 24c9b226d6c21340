// Picture rows filtered once and shared by the target rows that fall on them must give the very
// bytes of sampling four texels a pixel: the compositor's frames are compared byte for byte
// across changes. Target rows taken in order and in reverse (so the kept rows are missed and
// refilled), spans with ragged ends, edges clamped, pictures kept either way up; and the vectors
// that sample them, turned past every edge, against one pixel at a time, on every vector
// target the processor runs (the 128-bit ones as a browser's WebAssembly has them).
#include "render/cpu_compositor_rows.h"
#include "render/linear_texel_rows.h"
#include "hwy/targets.h"
#include "ofVectorTargets.h"
#include <gtest/gtest.h>
#include <cstdint>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {
struct Case {
    const char* name;
    int pictureWidth, pictureHeight;
    bool bottomRowFirst;
    int first, count, rows;  // the target's pixels [first, first + count) on rows [0, rows)
    float s0, ds;            // s = s0 + ds (x + 0.5)
    float tBase, tPerRow;    // a row's t0 = tBase + tPerRow (y + 0.5)
    float dt;                // along a row: 0 unless turned
};

// Fractions as the quads' placement leaves them, a hair off round values.
const Case cases[] = {
    {"FieldEnlargedToFullHd", 1280, 720, true, 0, 1920, 1080, 1.2e-5f, 0.6666667f, 720.00002f, -0.6666667f, 0},
    {"CloseUpRaggedSpan", 1280, 720, true, 13, 1901, 300, 301.37f, 0.3700001f, 412.9f, -0.3700001f, 0},
    {"SlideHalved", 1280, 720, false, 0, 640, 360, -3e-6f, 2.0000002f, 0.000004f, 2.0000002f, 0},
    {"OneToOneOffByAHair", 640, 360, false, 5, 627, 360, 0.4999f, 1.f, -0.0001f, 1.f, 0},
    {"EdgesClamped", 200, 100, false, 0, 333, 160, -3.3f, 0.73f, -5.2f, 0.73f, 0},
    {"Turned", 320, 180, true, 0, 301, 40, 4.f, 0.9f, 10.f, 0.4f, 0.02f},
    // Turned across every edge: columns and rows before the first and past the last.
    {"TurnedPastEveryEdge", 64, 48, false, 0, 203, 70, -9.3f, 0.41f, -11.7f, 0.9f, -0.23f},
    {"TurnedTwoTexelsWide", 2, 9, true, 3, 37, 12, -1.2f, 0.13f, -2.f, 1.1f, 0.07f},
    {"TurnedOneTexelWide", 1, 7, false, 0, 21, 9, -0.6f, 0.1f, 0.3f, 0.8f, 0.05f},
    // As the show turns its field on a 1920x1080 screen: whole vectors within two picture rows.
    {"TurnedFieldAtFullHd", 1280, 720, true, 0, 1920, 24, 17.3f, 0.6602f, 300.2f, 0.66f, 0.0928f},
    {"TurnedHalfWayRound", 160, 90, false, 2, 150, 90, 155.1f, -0.97f, 80.4f, -0.9f, -0.13f},
    // A texel a pixel, up to the last column: a vector's columns span as many texels as it has
    // lanes. A little more than one a pixel: now and then one more.
    {"TurnedAtATexelAPixel", 96, 40, false, 0, 96, 38, 0.37f, 1.f, 1.2f, 1.f, 0.011f},
    {"TurnedAndShrunk", 120, 40, true, 0, 100, 30, 0.2f, 1.13f, 2.5f, 1.1f, 0.02f},
    // Further round, a vector's texels span up to five rows: smooth life's turns.
    {"TurnedByAThird", 160, 120, true, 0, 160, 60, 130.2f, -0.81f, 20.3f, 0.9f, 0.47f},
    {"TurnedSteeply", 90, 200, true, 0, 80, 20, 70.5f, -0.31f, 3.9f, 0.2f, 0.95f},
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class LinearTexelRowsTest : public testing::TestWithParam<Case> {};

TEST_P(LinearTexelRowsTest, GivesTheBytesOfFourTexelsAPixel) {
    const Case& c = GetParam();
    std::mt19937 random(7);
    std::vector<uint8_t> picture(static_cast<size_t>(c.pictureWidth) * c.pictureHeight * 4);
    for (uint8_t& byte : picture) byte = static_cast<uint8_t>(random());

    std::vector<uint32_t> expected(c.count), got(c.count);
    const auto rowAt = [&](int y) {
        return LinearRow{picture.data(), c.pictureWidth, c.pictureHeight, c.bottomRowFirst,
                         c.s0, c.ds, c.tBase + c.tPerRow * (static_cast<float>(y) + 0.5f), c.dt};
    };
    for (bool reversed : {false, true}) {
        LinearTexelRows rows;
        for (int i = 0; i < c.rows; ++i) {
            const int y = reversed ? c.rows - 1 - i : i;
            linearTexelsAlongRow(rowAt(y), c.first, c.count, expected.data());
            rows.texels(rowAt(y), c.first, c.count, got.data());
            for (int x = 0; x < c.count; ++x)
                ASSERT_EQ(got[x], expected[x]) << "row " << y << ", pixel " << c.first + x << (reversed ? ", reversed" : "");
        }
    }
}

// The vectors, turned or not, against one pixel at a time.
TEST_P(LinearTexelRowsTest, TheVectorsGiveThePixelsOneAtATime) {
    const Case& c = GetParam();
    std::mt19937 random(11);
    std::vector<uint8_t> picture(static_cast<size_t>(c.pictureWidth) * c.pictureHeight * 4);
    for (uint8_t& byte : picture) byte = static_cast<uint8_t>(random());
    std::vector<uint32_t> got(c.count);
    for (int y = 0; y < c.rows; ++y) {
        const LinearRow row{picture.data(), c.pictureWidth, c.pictureHeight, c.bottomRowFirst,
                            c.s0, c.ds, c.tBase + c.tPerRow * (static_cast<float>(y) + 0.5f), c.dt};
        linearTexelsAlongRow(row, c.first, c.count, got.data());
        for (int x = 0; x < c.count; ++x)
            ASSERT_EQ(got[x], linearTexelAt(row, c.first + x)) << "row " << y << ", pixel " << c.first + x;
    }
}

// Both kinds of row, filtered once or four texels a pixel, on each target against one pixel at
// a time; an opaque picture too, whose alpha the vectors skip.
TEST_P(LinearTexelRowsTest, EveryVectorTargetGivesThePixelsOneAtATime) {
    const Case& c = GetParam();
    std::mt19937 random(13);
    std::vector<uint8_t> picture(static_cast<size_t>(c.pictureWidth) * c.pictureHeight * 4);
    std::vector<uint32_t> along(c.count), filtered(c.count);
    const std::vector<int64_t> targets = hwy::SupportedAndGeneratedTargets();
    for (bool opaque : {false, true}) {
        for (size_t i = 0; i < picture.size(); ++i) picture[i] = opaque && i % 4 == 3 ? 255 : static_cast<uint8_t>(random());
        for (int64_t target : targets) {
            // Every target better than this one off: this one is the best left.
            ofDisableVectorTargets(target - 1);
            ASSERT_EQ(ofVectorTargetName(), std::string(hwy::TargetName(target)));
            LinearTexelRows rows;
            for (int y = 0; y < c.rows; ++y) {
                const LinearRow row{picture.data(), c.pictureWidth, c.pictureHeight, c.bottomRowFirst,
                                    c.s0, c.ds, c.tBase + c.tPerRow * (static_cast<float>(y) + 0.5f), c.dt};
                linearTexelsAlongRow(row, c.first, c.count, along.data());
                rows.texels(row, c.first, c.count, filtered.data());
                for (int x = 0; x < c.count; ++x) {
                    const uint32_t expected = linearTexelAt(row, c.first + x);
                    ASSERT_EQ(along[x], expected) << ofVectorTargetName() << ", row " << y << ", pixel " << c.first + x
                                                  << (opaque ? ", opaque" : "");
                    ASSERT_EQ(filtered[x], expected) << ofVectorTargetName() << " filtered, row " << y << ", pixel "
                                                     << c.first + x << (opaque ? ", opaque" : "");
                }
            }
        }
    }
    ofDisableVectorTargets(0);
}

INSTANTIATE_TEST_SUITE_P(Spans, LinearTexelRowsTest, testing::ValuesIn(cases),
                         [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });
}  // namespace

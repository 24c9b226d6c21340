#include "fields/reaction_diffusion_seed.h"
#include "fields/smooth_life_seed.h"
#include "fields/field_grid.h"
#include "show_random.h"
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include <set>
#include <utility>

namespace {
int cellIndex(int x, int y) { return y * fieldWidth + x; }

// The draw with this position (0 = first) after seeding with 1000, as a value 0..1.
float drawNumber(int position) {
    ShowRandom random(1000);
    for (int i = 0; i < position; ++i) random.next();
    return random.nextShare();
}

TEST(ReactionDiffusionSeed, SpotHoldsTheFortyEightCellsAroundRow2400Over7) {
    std::set<std::pair<int, int>> expected;
    auto addColumn = [&](int x, int fromRow, int toRow) {
        for (int y = fromRow; y <= toRow; ++y) expected.insert({x, y});
    };
    addColumn(637, 341, 345);
    addColumn(643, 341, 345);
    addColumn(638, 340, 346);
    addColumn(642, 340, 346);
    for (int x = 639; x <= 641; ++x) addColumn(x, 339, 346);
    ASSERT_EQ(expected.size(), 48u);

    std::set<std::pair<int, int>> found;
    for (int x = 620; x < 660; ++x)
        for (int y = 320; y < 370; ++y)
            if (inSeedSpot(x, y)) found.insert({x, y});
    EXPECT_EQ(found, expected);
}

TEST(ReactionDiffusionSeed, DrawsColumnByColumnFromTheSeededGenerator) {
    auto seedU = std::make_unique<float[]>(fieldCells);
    auto seedV = std::make_unique<float[]>(fieldCells);
    ShowRandom random(1000);
    fillReactionDiffusionSeed(random, seedU.get(), seedV.get());

    // The first draws after srand(1000) are 3304, 8221, 26849, 14038, 1509, 6367, 7856, 21362:
    // two per cell, going down column 0.
    const struct {
        int x, y;
        float u, v;
    } cases[] = {
        {0, 0, 1.0020166636f, 0.0050178533f},
        {0, 1, 1.0163878202f, 0.0085683772f},
        {0, 2, 1.0009210110f, 0.0038862270f},
        {0, 3, 1.0047950745f, 0.0130387284f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(seedU[cellIndex(c.x, c.y)], c.u) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(seedV[cellIndex(c.x, c.y)], c.v) << c.x << "," << c.y;
    }

    // The spot's first cell in column order, (637, 341), takes two extra draws after its own two.
    const int before = 2 * (637 * fieldHeight + 341);
    EXPECT_FLOAT_EQ(seedU[cellIndex(637, 341)], 0.5f + 0.02f * drawNumber(before + 2));
    EXPECT_FLOAT_EQ(seedV[cellIndex(637, 341)], 0.25f + 0.02f * drawNumber(before + 3));
    // ... and shifts the draws of every cell after it by two.
    EXPECT_FLOAT_EQ(seedU[cellIndex(637, 342)], 0.5f + 0.02f * drawNumber(before + 6));

    for (int i = 0; i < fieldCells; ++i) {
        const int x = i % fieldWidth, y = i / fieldWidth;
        const bool spot = inSeedSpot(x, y);
        const float u0 = spot ? 0.5f : 1.0f, v0 = spot ? 0.25f : 0.0f;
        ASSERT_TRUE(seedU[i] >= u0 && seedU[i] <= u0 + 0.02f && seedV[i] >= v0 && seedV[i] <= v0 + 0.02f)
            << "cell " << x << "," << y;
    }
}

TEST(SmoothLifeSeed, BlobsOverNoiseCutToADiscOfRadius216) {
    auto seed = std::make_unique<float[]>(fieldCells);
    ShowRandom random(1000);
    fillSmoothLifeSeed(random, seed.get());

    auto noise = [](int x, int y) { return 0.81f * drawNumber(x * fieldHeight + y); };
    // On the rim (dx = 216): noise only; the blobs have vanished there.
    EXPECT_FLOAT_EQ(seed[cellIndex(856, 360)], noise(856, 360));
    EXPECT_GT(seed[cellIndex(856, 360)], 0.f);
    // Just outside, and on a diagonal just outside (153² + 153² > 216²), nothing.
    EXPECT_EQ(seed[cellIndex(857, 360)], 0.f);
    EXPECT_EQ(seed[cellIndex(640 + 153, 360 + 153)], 0.f);
    EXPECT_FLOAT_EQ(seed[cellIndex(640 + 152, 360 + 153)], noise(640 + 152, 360 + 153));
    // The centre blob's peak; the other blob's tail is far below a float there.
    EXPECT_FLOAT_EQ(seed[cellIndex(640, 360)], 24.f + noise(640, 360));
    // The narrow blob's peak at column 600, row 382.
    EXPECT_NEAR(seed[cellIndex(600, 382)], 24.f + noise(600, 382), 1e-5f);
    // Its width: e^(-1/16) one cell to the side.
    EXPECT_NEAR(seed[cellIndex(601, 382)], 24.f * std::exp(-1.f / 16) + noise(601, 382), 1e-4f);
    // The corners are outside the disc.
    EXPECT_EQ(seed[cellIndex(0, 0)], 0.f);
    EXPECT_EQ(seed[cellIndex(fieldWidth - 1, fieldHeight - 1)], 0.f);
}
}  // namespace

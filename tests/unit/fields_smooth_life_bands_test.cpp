// The smooth-life twin reuses the row sums of one band of tiles for the band below. Whatever
// bands a thread starts from, the pass must be the same, bit for bit: the grid cut by one to
// five threads (so that a thread's first band falls on a tile row of the foam, the grid's wrap
// among them) gives one result, pass after pass, with the colours of the last.
#include "fields/cpu_smooth_life.h"
#include "fields/flush_denormals.h"
#include "fields/row_workers.h"
#include "smooth_life_noise.h"
#include <gtest/gtest.h>
#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace {
struct Life {
    std::vector<float> grid[2];
    std::vector<uint32_t> paint = std::vector<uint32_t>(fieldCells, 0u);

    // Noise across the clamp's bounds with a blob of 24 around the centre, as the seed has.
    Life() {
        grid[0] = smoothLifeNoise(3);
        grid[1].assign(fieldCells, 0.0f);
    }

    void passes(int count, int threads) {
        RowWorkers workers(threads);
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
};

TEST(SmoothLifeBands, AnyCutOfTheBandsGivesTheSamePass) {
    Life expected;
    expected.passes(3, 1);
    for (int threads : {2, 3, 5}) {
        SCOPED_TRACE(testing::Message() << threads << " threads");
        Life actual;
        actual.passes(3, threads);
        EXPECT_TRUE(actual.grid[0] == expected.grid[0]);
        EXPECT_TRUE(actual.grid[1] == expected.grid[1]);
        EXPECT_TRUE(actual.paint == expected.paint);
    }
}
}  // namespace

// A reaction-diffusion row's cells depend on their neighbours alone, the grid wrapping at its
// left and right edges: the same row turned by some columns gives the same result turned, byte
// for byte (U, V and the colours), on every vector target, whether a cell falls at an edge, in
// the first or last vector of the row, or inside it.
#include "fields/cpu_reaction_diffusion.h"
#include "fields/flush_denormals.h"
#include "vector_targets.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {
// The three rows of U and V around a row, with both pictures' ink, in the reaction's busy range.
struct Rows {
    std::vector<float> u[3], v[3], floppy, imprint;

    explicit Rows(int width) {
        std::mt19937 random(17);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        for (int i = 0; i < 3; ++i) {
            u[i].resize(width);
            v[i].resize(width);
            for (int x = 0; x < width; ++x) {
                u[i][x] = 1.2f * unit(random);
                v[i][x] = 0.6f * unit(random);
            }
        }
        floppy.resize(width);
        imprint.resize(width);
        for (int x = 0; x < width; ++x) {
            floppy[x] = unit(random);
            imprint[x] = unit(random) < 0.5f ? 0.0f : unit(random);
        }
    }
    // Every row turned right by `shift` columns: cell x moves to x + shift, wrapping.
    Rows turned(int shift) const {
        Rows t = *this;
        const auto turn = [shift](std::vector<float>& row) {
            std::rotate(row.begin(), row.end() - shift, row.end());
        };
        for (int i = 0; i < 3; ++i) {
            turn(t.u[i]);
            turn(t.v[i]);
        }
        turn(t.floppy);
        turn(t.imprint);
        return t;
    }
};

struct Result {
    std::vector<float> u, v;
    std::vector<uint32_t> paint;
};

Result stepRow(const Rows& rows, int width) {
    Result r{std::vector<float>(width), std::vector<float>(width), std::vector<uint32_t>(width)};
    ReactionDiffusionRow row;
    row.width = width;
    for (int i = 0; i < 3; ++i) {
        row.u[i] = rows.u[i].data();
        row.v[i] = rows.v[i].data();
    }
    row.uNext = r.u.data();
    row.vNext = r.v.data();
    row.floppyInk = rows.floppy.data();
    row.imprintInk = rows.imprint.data();
    row.paint = r.paint.data();
    row.dt = 1.2f;
    const FlushDenormals flush;
    reactionDiffusionRow(row);
    return r;
}
}  // namespace

TEST(FieldsRowWrap, ATurnedRowGivesTheTurnedResult) {
    for (int width : {fieldWidth, 48, 20}) {
        const Rows rows(width);
        for (int64_t target : vectorTargets()) {
            runVectorTarget(target);
            SCOPED_TRACE(testing::Message() << ofVectorTargetName() << ", " << width << " cells");
            Result expected = stepRow(rows, width);
            for (int shift : {1, 3, 8, 17, width / 2}) {
                SCOPED_TRACE(testing::Message() << "turned by " << shift);
                const Result result = stepRow(rows.turned(shift), width);
                std::rotate(expected.u.begin(), expected.u.end() - shift, expected.u.end());
                std::rotate(expected.v.begin(), expected.v.end() - shift, expected.v.end());
                std::rotate(expected.paint.begin(), expected.paint.end() - shift, expected.paint.end());
                EXPECT_TRUE(result.u == expected.u);
                EXPECT_TRUE(result.v == expected.v);
                EXPECT_TRUE(result.paint == expected.paint);
                std::rotate(expected.u.begin(), expected.u.begin() + shift, expected.u.end());
                std::rotate(expected.v.begin(), expected.v.begin() + shift, expected.v.end());
                std::rotate(expected.paint.begin(), expected.paint.begin() + shift, expected.paint.end());
            }
        }
    }
    runVectorTarget(0);
}

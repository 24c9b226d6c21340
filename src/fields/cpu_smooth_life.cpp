// Compiled once per instruction set by Highway's foreach_target; the dispatcher at the end
// picks the best one the processor offers.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "fields/cpu_smooth_life.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep

#include "fields/cpu_field_math-inl.h"
#include "fields/cpu_smooth_life.h"
#include "fields/field_grid.h"
#include "hwy/contrib/math/math-inl.h"
#include "hwy/aligned_allocator.h"
#include "hwy/highway.h"
#include <algorithm>
#include <vector>

HWY_BEFORE_NAMESPACE();
namespace fieldtwin {
namespace HWY_NAMESPACE {
namespace {
constexpr int group = smoothLifeTile;
constexpr int margin = 9;  // outer radius
constexpr int tileSize = group + 2 * margin;
// Half-widths of the discs' rows, |dy| = 0, 1, 2, ...: radius 9 and radius 3.
constexpr int outerSpan[margin + 1] = {9, 8, 8, 8, 8, 7, 6, 5, 4, 0};
constexpr int innerSpan[4] = {3, 2, 2, 0};

int wrap(int i, int size) { return i < 0 ? i + size : (i >= size ? i - size : i); }

// A block of cells takes `blockVectors` vectors, each stage of the rule for all of them before
// the next stage: a cell's rule is one long chain of dependent operations (three exponentials,
// eight divisions), and the processor overlaps only chains whose operations lie close together.
constexpr int blockVectors = 8;

template <int K, class Body>
HWY_INLINE void ForEachVector(const Body& body) {
#pragma GCC unroll 16
    for (int j = 0; j < K; ++j) body(j);
}

// 1 / (1 + exp(-(x - a) * 4 / width)) for each of the K vectors.
template <int K, class D, class V>
HWY_INLINE void Sigmoids(D d, const V* x, const V* a, float width, V* out) {
    const auto k = [&](float value) { return hn::Set(d, value); };
    ForEachVector<K>([&](int j) { out[j] = hn::Div(hn::Mul(hn::Neg(hn::Sub(x[j], a[j])), k(4.0f)), k(width)); });
    ForEachVector<K>([&](int j) { out[j] = hn::Exp(d, out[j]); });
    ForEachVector<K>([&](int j) { out[j] = hn::Div(k(1.0f), hn::Add(k(1.0f), out[j])); });
}

// Growth towards 1 where the ring's filling n lies in the interval chosen by the disc's m.
template <int K, class D, class V>
HWY_INLINE void Transitions(D d, const V* n, const V* m, V* out) {
    const auto k = [&](float value) { return hn::Set(d, value); };
    V half[K], alive[K], low[K], high[K], enter[K], leave[K];
    ForEachVector<K>([&](int j) { half[j] = k(0.5f); });
    Sigmoids<K>(d, m, half, 0.147f, alive);
    ForEachVector<K>([&](int j) {
        low[j] = Mix(d, k(0.257f), k(0.365f), alive[j]);
        high[j] = Mix(d, k(0.336f), k(0.549f), alive[j]);
    });
    Sigmoids<K>(d, n, low, 0.028f, enter);
    Sigmoids<K>(d, n, high, 0.028f, leave);
    ForEachVector<K>([&](int j) { out[j] = hn::Mul(enter[j], hn::Sub(k(1.0f), leave[j])); });
}

// The row sums of a band's 38 grid rows (its 20 and the margins) in a window, with the tile
// columns side by side: a vector holds the same sum of `lanes` tile columns, so that the discs'
// sums fill whole vectors. Each vector of tile columns has its window in one piece (see
// WindowRow), sum c of a window row at c * lanes. The band below reads the last 18 rows again.
constexpr int tileColumns = fieldWidth / group;
constexpr int maxLanes = static_cast<int>(hn::MaxLanes(hn::ScalableTag<float>()));
static_assert(tileColumns % maxLanes == 0, "whole vectors of tile columns");
constexpr int windowRows = tileSize;
constexpr int keptRows = 2 * margin;
constexpr int sumsPerRow = tileSize + 1;
constexpr size_t windowFloats = static_cast<size_t>(windowRows) * sumsPerRow * tileColumns;

// v[0..lanes) as the rows of a square matrix, transposed: each step takes the even elements of
// the rows read one after the other, then the odd ones, and log2(lanes) steps swap rows and
// columns.
template <class D>
HWY_INLINE void Transpose(D d, hn::Vec<D>* v) {
#if HWY_TARGET != HWY_SCALAR  // else one lane: nothing to transpose
    const int lanes = static_cast<int>(hn::Lanes(d));
    hn::Vec<D> unzipped[maxLanes];
#pragma GCC unroll 4
    for (int step = 1; step < lanes; step *= 2) {
#pragma GCC unroll 8
        for (int i = 0; i < lanes / 2; ++i) {
            unzipped[i] = hn::ConcatEven(d, v[2 * i + 1], v[2 * i]);
            unzipped[lanes / 2 + i] = hn::ConcatOdd(d, v[2 * i + 1], v[2 * i]);
        }
#pragma GCC unroll 16
        for (int i = 0; i < lanes; ++i) v[i] = unzipped[i];
    }
#else
    (void)d;
    (void)v;
#endif
}

// The squares of lanes x lanes cells that cover a tile's row of 20 start at multiples of lanes,
// the last moved back to end at the row's end where 20 is not a multiple of lanes.
constexpr int LastSquareWithin(int square, int lanes) {
    static_assert(group >= maxLanes, "a square fits in a tile's row");
    return std::min(square, group - lanes);
}

// The window and the discs' sums by tile column are aligned to whole vectors, read and written so.
struct Scratch {
    std::vector<float> clamped = std::vector<float>(fieldWidth + 2 * margin);
    std::vector<float> byTile = std::vector<float>(group * (tileColumns + 1));
    hwy::AlignedFreeUniquePtr<float[]> sums = hwy::AllocateAligned<float>(windowFloats);
    std::vector<float> outer = std::vector<float>(static_cast<size_t>(group) * fieldWidth);
    std::vector<float> inner = std::vector<float>(static_cast<size_t>(group) * fieldWidth);
    // One vector of tile columns' discs' sums, a tile's cell (ly, lx) at (ly * group + lx) * lanes.
    hwy::AlignedFreeUniquePtr<float[]> columnsOuter = hwy::AllocateAligned<float>(group * group * maxLanes);
    hwy::AlignedFreeUniquePtr<float[]> columnsInner = hwy::AllocateAligned<float>(group * group * maxLanes);
};

// Where the row sums of window row w of the tile columns from `tile` on start.
float* WindowRow(Scratch& s, int tile, int w, int lanes) {
    return &s.sums[(static_cast<size_t>(tile) * windowRows + static_cast<size_t>(w) * lanes) * sumsPerRow];
}

// Grid row `row` (any integer: it wraps) into window row w as each tile column sums it: sum c + 1
// is the sum of the clamped cells from the column's margin edge to c, added one after the other
// as a work group does.
void SumRow(const SmoothLifePass& p, Scratch& s, int row, int w) {
    const float* source = p.current + static_cast<size_t>(wrap(row, fieldHeight)) * fieldWidth;
    float* clamped = s.clamped.data();
    // min(max(x, 0), 1) as std::min and std::max have it, a NaN kept: x86's max and min
    // return their second operand when either is NaN.
    ForEachSpan(0, fieldWidth, [&](auto d, int x) {
        const auto k = [&](float value) { return hn::Set(d, value); };
        hn::StoreU(hn::Min(k(1.0f), hn::Max(k(0.0f), hn::LoadU(d, source + x))), d, clamped + margin + x);
    });
    for (int c = 0; c < margin; ++c) {
        clamped[c] = clamped[fieldWidth + c];
        clamped[margin + fieldWidth + c] = clamped[margin + c];
    }
    // The row's cells by tile column: byTile[c * byTileRow + tile] is the tile's cell c (from its
    // margin's edge), the last 18 of those cells the first of tile + 1. The extra tile column
    // holds the wrap's cells that the last tile's margin reads.
    float* byTile = s.byTile.data();
    constexpr int byTileRow = tileColumns + 1;
    const hn::ScalableTag<float> d;
    const int lanes = static_cast<int>(hn::Lanes(d));
    for (int tile = 0; tile < tileColumns; tile += lanes)
        for (int square = 0; square < group; square += lanes) {
            const int c = LastSquareWithin(square, lanes);
            hn::Vec<decltype(d)> v[maxLanes];
#pragma GCC unroll 16
            for (int i = 0; i < lanes; ++i) v[i] = hn::LoadU(d, clamped + (tile + i) * group + c);
            Transpose(d, v);
#pragma GCC unroll 16
            for (int i = 0; i < lanes; ++i) hn::StoreU(v[i], d, byTile + (c + i) * byTileRow + tile);
        }
    for (int c = 0; c < 2 * margin; ++c) byTile[c * byTileRow + tileColumns] = clamped[fieldWidth + c];
    for (int tile = 0; tile < tileColumns; tile += lanes) {
        float* sums = WindowRow(s, tile, w, lanes);
        auto sum = hn::Zero(d);
        hn::Store(sum, d, sums);
        for (int c = 0; c < tileSize; ++c) {
            sum = hn::Add(sum, hn::LoadU(d, byTile + c % group * byTileRow + tile + c / group));
            hn::Store(sum, d, sums + (c + 1) * lanes);
        }
    }
}

// A tile row's cells of `lanes` tile columns, cell lx of all at columns + lx * lanes, into
// `cells` in the grid's order.
template <class D>
HWY_INLINE void ToGridOrder(D d, const float* columns, float* cells) {
    const int lanes = static_cast<int>(hn::Lanes(d));
    for (int square = 0; square < group; square += lanes) {
        const int lx = LastSquareWithin(square, lanes);
        hn::Vec<D> v[maxLanes];
#pragma GCC unroll 16
        for (int i = 0; i < lanes; ++i) v[i] = hn::Load(d, columns + (lx + i) * lanes);
        Transpose(d, v);
#pragma GCC unroll 16
        for (int i = 0; i < lanes; ++i) hn::StoreU(v[i], d, cells + i * group + lx);
    }
}

// The discs' sums of the band's cells from the window's row sums, a vector of tile columns at a
// time, then put in the grid's order into s.outer and s.inner.
void SumDiscs(Scratch& s) {
    const hn::ScalableTag<float> d;
    const int lanes = static_cast<int>(hn::Lanes(d));
    float* columnsOuter = s.columnsOuter.get();
    float* columnsInner = s.columnsInner.get();
    for (int tile = 0; tile < tileColumns; tile += lanes) {
        for (int lx = margin; lx < margin + group; ++lx)
            for (int ly = margin; ly < margin + group; ++ly) {
                const float* column = WindowRow(s, tile, 0, lanes) + lx * lanes;
                const auto rowSpan = [&](int r, int halfWidth) {
                    const float* rowSums = column + r * sumsPerRow * lanes;
                    return hn::Sub(hn::Load(d, rowSums + (halfWidth + 1) * lanes), hn::Load(d, rowSums - halfWidth * lanes));
                };
                auto outer = rowSpan(ly, outerSpan[0]);
#pragma GCC unroll 9
                for (int dy = 1; dy <= margin; ++dy)
                    outer = hn::Add(outer, hn::Add(rowSpan(ly - dy, outerSpan[dy]), rowSpan(ly + dy, outerSpan[dy])));
                auto inner = rowSpan(ly, innerSpan[0]);
#pragma GCC unroll 3
                for (int dy = 1; dy <= 3; ++dy)
                    inner = hn::Add(inner, hn::Add(rowSpan(ly - dy, innerSpan[dy]), rowSpan(ly + dy, innerSpan[dy])));
                const int at = ((ly - margin) * group + lx - margin) * lanes;
                hn::Store(outer, d, columnsOuter + at);
                hn::Store(inner, d, columnsInner + at);
            }
        for (int ly = 0; ly < group; ++ly) {
            ToGridOrder(d, columnsOuter + ly * group * lanes, &s.outer[static_cast<size_t>(ly) * fieldWidth + tile * group]);
            ToGridOrder(d, columnsInner + ly * group * lanes, &s.inner[static_cast<size_t>(ly) * fieldWidth + tile * group]);
        }
    }
}

// The new state and colours of K vectors of the band's cells from `cell` on, from the discs' sums.
template <int K, class D>
HWY_INLINE void StepVectors(D d, const SmoothLifePass& p, const Scratch& s, size_t first, int cell) {
    using V = hn::Vec<D>;
    const auto k = [&](float value) { return hn::Set(d, value); };
    const auto at = [&](int j) { return cell + j * static_cast<int>(hn::Lanes(d)); };
    V m[K], n[K], transition[K], sn[K];
    ForEachVector<K>([&](int j) {
        const V outer = hn::LoadU(d, &s.outer[at(j)]);
        const V inner = hn::LoadU(d, &s.inner[at(j)]);
        m[j] = hn::Div(inner, k(29.0f));
        n[j] = hn::Div(hn::Sub(outer, inner), k(253.0f - 29.0f));
    });
    Transitions<K>(d, n, m, transition);
    ForEachVector<K>([&](int j) {
        const V state = Clamp(d, hn::LoadU(d, p.current + first + at(j)), 0.0f, 1.0f);
        const V step = hn::Sub(hn::Mul(k(2.0f), transition[j]), k(1.0f));
        sn[j] = Clamp(d, hn::Add(state, hn::Mul(k(p.dt), step)), 0.0f, 1.0f);
        hn::StoreU(sn[j], d, p.next + first + at(j));
    });
    if (p.paint) {
        // Night blue for empty cells, teal where the ring is filling, cream for living cells.
        static constexpr Palette palette = {
            {0.02f, 0.03f, 0.07f}, {0.05f, 0.35f, 0.45f}, {0.95f, 0.78f, 0.50f}, {1.0f, 0.98f, 0.92f}};
        V filling[K], living[K], ripe[K];
        ForEachVector<K>([&](int j) { filling[j] = Smoothstep(d, 0.0f, 0.4f, hn::Max(sn[j], n[j])); });
        ForEachVector<K>([&](int j) { living[j] = Smoothstep(d, 0.35f, 0.8f, sn[j]); });
        ForEachVector<K>([&](int j) { ripe[j] = Smoothstep(d, 0.85f, 1.0f, sn[j]); });
        ForEachVector<K>([&](int j) { StorePalette(d, palette, filling[j], living[j], ripe[j], p.paint + first + at(j)); });
    }
}

// The band's new state and colours along its rows: blocks of full vectors, then the rest one
// vector at a time.
void StepCells(const SmoothLifePass& p, const Scratch& s, int band) {
    const size_t first = static_cast<size_t>(band) * group * fieldWidth;
    const hn::ScalableTag<float> d;
    const int block = blockVectors * static_cast<int>(hn::Lanes(d));
    int cell = 0;
    for (; cell + block <= group * fieldWidth; cell += block) StepVectors<blockVectors>(d, p, s, first, cell);
    ForEachSpan(cell, group * fieldWidth, [&](auto d, int x) { StepVectors<1>(d, p, s, first, x); });
}
}  // namespace

void SmoothLifeBands(const SmoothLifePass& p, int bandBegin, int bandEnd) {
    // Kept by each thread from pass to pass: 0.6 MB, most of it the row sums.
    thread_local Scratch scratch;
    for (int band = bandBegin; band < bandEnd; ++band) {
        // The first band sums all its rows; the next ones keep the last 18 of the band above
        // and sum only the 20 rows below them.
        int firstRow = 0;
        if (band != bandBegin) {
            const int lanes = static_cast<int>(hn::Lanes(hn::ScalableTag<float>()));
            for (int tile = 0; tile < tileColumns; tile += lanes)
                std::copy(WindowRow(scratch, tile, windowRows - keptRows, lanes), WindowRow(scratch, tile, windowRows, lanes),
                          WindowRow(scratch, tile, 0, lanes));
            firstRow = keptRows;
        }
        for (int w = firstRow; w < windowRows; ++w) SumRow(p, scratch, band * group - margin + w, w);
        SumDiscs(scratch);
        StepCells(p, scratch, band);
    }
}

}  // namespace HWY_NAMESPACE
}  // namespace fieldtwin
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace fieldtwin {
HWY_EXPORT(SmoothLifeBands);
}  // namespace fieldtwin

void smoothLifeBands(const SmoothLifePass& pass, int bandBegin, int bandEnd) {
    HWY_DYNAMIC_DISPATCH(fieldtwin::SmoothLifeBands)(pass, bandBegin, bandEnd);
}
#endif

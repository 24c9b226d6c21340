// Compiled once per instruction set by Highway's foreach_target; the dispatcher at the end
// picks the best one the processor offers.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "render/cpu_compositor_rows.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep

#include "hwy/cache_control.h"
#include "hwy/highway.h"
#include "render/cpu_compositor_rows.h"
#include <algorithm>
#include <cstdlib>

// Functions from here to HWY_AFTER_NAMESPACE are compiled for the current pass's instruction set,
// so code that has to run on every processor belongs outside the pair.
HWY_BEFORE_NAMESPACE();
namespace compositor {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// Each lane's texel x0 and the one right of it can come from plain loads of a picture row,
// picked out lane by lane, where all of them lie inside the row and within `lanes` + 1 columns
// of the first: the lanes' samples step evenly, so the first and last lanes bound them all.
// Gathers cost several times as much on some processors, and a scaled or turned picture's
// vectors are mostly such runs.
struct LoadedColumns {
    // When false, the caller has to gather with clamped indices instead, since loads at `first`
    // could leave the row or miss a lane's texel.
    bool fit;
    int first;  // the leftmost x0
};
// The second load starts at first + 1 and ends at column first + lanes, hence the strict test
// against width. With 8 lanes and x0 running from 10 to 17, columns 10 to 18 are read, so the
// width must be at least 19. A mirrored picture steps leftwards, which is why the smaller end is
// taken.
inline LoadedColumns loadedColumns(int xFirst, int xLast, int lanes, int width) {
    const int first = std::min(xFirst, xLast);
    return {std::abs(xLast - xFirst) < lanes && first >= 0 && first + lanes < width, first};
}

// Lane i gets row[x0[i]] as `left` and row[x0[i] + 1] as `right`, from two loads at `first`, the
// leftmost x0 (see loadedColumns).
template <class DI, class V>
void texelPairsOf(DI di, const int32_t* row, int first, V x0, V& left, V& right) {
    // The lookup needs indices from 0 to lanes - 1, which loadedColumns has ensured. The same
    // index serves both loads: the second is shifted by one texel, so it yields x0 + 1.
    const auto column = hn::IndicesFromVec(di, hn::Sub(x0, hn::Set(di, first)));
    left = hn::TableLookupLanes(hn::LoadU(di, row + first), column);
    right = hn::TableLookupLanes(hn::LoadU(di, row + first + 1), column);
}

// How far apart a vector's upper texel rows may lie and still come from loads: enough for a
// picture scaled up by 1.5 (1280 x 720 onto 1920 x 1080) and turned at any angle, or one at a
// texel a pixel turned up to 45 degrees.
constexpr int kMaxLoadedRowSpan = 5;
constexpr int kPrefetchRows = 3;

// Byte `c` of each lane, the rest zero (one byte shuffle rather than a shift and a mask).
template <class DI>
hn::Vec<DI> channelPicker(DI di, int c) {
    const auto lane = hn::And(hn::Iota(di, 0), hn::Set(di, 3));  // within a 16-byte block
    return hn::Or(hn::Add(hn::ShiftLeft<2>(lane), hn::Set(di, c)), hn::Set(di, static_cast<int32_t>(0x80808000u)));
}

// A channel's value (a blend of bytes: never below 0) rounded to its byte and placed as
// channel `c`: floor(value + 0.5) is exact in a float's low mantissa bits after adding 2^23,
// which a shift by 8 or more moves out, so there is no float to integer conversion.
template <class D>
hn::Vec<hn::RebindToSigned<D>> roundedChannel(D d, hn::Vec<D> value, int c) {
    const hn::RebindToSigned<D> di;
    const auto inMantissa = hn::BitCast(di, hn::Add(hn::Floor(hn::Add(value, hn::Set(d, 0.5f))), hn::Set(d, 8388608.f)));
    return c == 0 ? hn::And(inMantissa, hn::Set(di, 255)) : hn::ShiftLeftSame(inMantissa, 8 * c);
}

void LinearTexelsAlongRow(const LinearRow& r, int first, int count, uint32_t* out) {
    const hn::ScalableTag<float> d;
    const hn::RebindToSigned<decltype(d)> di;
    const int lanes = static_cast<int>(hn::Lanes(d));
    const auto half = hn::Set(d, 0.5f);
    const auto zero = hn::Zero(di), one = hn::Set(di, 1);
    const auto lastColumn = hn::Set(di, r.width - 1), lastRow = hn::Set(di, r.height - 1);
    const auto width = hn::Set(di, r.width);
    const auto s0 = hn::Set(d, r.s0), ds = hn::Set(d, r.ds), t0 = hn::Set(d, r.t0), dt = hn::Set(d, r.dt);
    const int32_t* texels = reinterpret_cast<const int32_t*>(r.rgba);
    const auto clampTo = [&](auto v, auto last) { return hn::Min(hn::Max(v, zero), last); };
    const auto opaqueAlpha = hn::Set(di, static_cast<int32_t>(0xff000000u));
    const hn::Vec<decltype(di)> pickers[4] = {channelPicker(di, 0), channelPicker(di, 1), channelPicker(di, 2),
                                              channelPicker(di, 3)};

    int i = 0;
    for (; i + lanes <= count; i += lanes) {
        const auto px = hn::Add(hn::ConvertTo(d, hn::Iota(di, first + i)), half);
        const auto fs = hn::Sub(hn::Add(s0, hn::Mul(ds, px)), half);
        const auto ft = hn::Sub(hn::Add(t0, hn::Mul(dt, px)), half);
        const auto xf = hn::Floor(fs), yf = hn::Floor(ft);
        const auto wx = hn::Sub(fs, xf), wy = hn::Sub(ft, yf);
        const auto x0 = hn::ConvertTo(di, xf), y0 = hn::ConvertTo(di, yf);
        hn::Vec<decltype(di)> p00, p10, p01, p11;
        const LoadedColumns columns =
            loadedColumns(hn::GetLane(x0), hn::ExtractLane(x0, lanes - 1), lanes, r.width);
        const int yFirst = hn::GetLane(y0), yLast = hn::ExtractLane(y0, lanes - 1);
        const int yMin = std::min(yFirst, yLast), yMax = std::max(yFirst, yLast);
        if (columns.fit && yMax - yMin <= kMaxLoadedRowSpan && yMin >= 0 && yMax + 1 < r.height) {
            // No texel is clamped, and they lie in picture rows yMin to yMax + 1: lane by lane,
            // the upper texels come from row y0, the lower from the row after it.
            const auto pairsOfRow = [&](int y, hn::Vec<decltype(di)>& left, hn::Vec<decltype(di)>& right) {
                const int inMemory = r.bottomRowFirst ? r.height - 1 - y : y;
                texelPairsOf(di, texels + static_cast<size_t>(inMemory) * r.width, columns.first, x0, left, right);
            };
            for (int y : {yMin - kPrefetchRows, yMax + 1 + kPrefetchRows}) {
                if (y < 0 || y >= r.height) continue;
                const int inMemory = r.bottomRowFirst ? r.height - 1 - y : y;
                hwy::Prefetch(texels + static_cast<size_t>(inMemory) * r.width + columns.first);
                hwy::Prefetch(texels + static_cast<size_t>(inMemory) * r.width + columns.first + lanes);
            }
            pairsOfRow(yMin, p00, p10);
            pairsOfRow(yMin + 1, p01, p11);
            hn::Vec<decltype(di)> left = p01, right = p11;  // row y's
            for (int y = yMin + 1; y <= yMax; ++y) {
                hn::Vec<decltype(di)> nextLeft, nextRight;
                pairsOfRow(y + 1, nextLeft, nextRight);
                const auto upperHere = hn::Eq(y0, hn::Set(di, y));
                p00 = hn::IfThenElse(upperHere, left, p00);
                p10 = hn::IfThenElse(upperHere, right, p10);
                p01 = hn::IfThenElse(upperHere, nextLeft, p01);
                p11 = hn::IfThenElse(upperHere, nextRight, p11);
                left = nextLeft;
                right = nextRight;
            }
        } else {
            const auto xa = clampTo(x0, lastColumn), xb = clampTo(hn::Add(x0, one), lastColumn);
            auto ya = clampTo(y0, lastRow), yb = clampTo(hn::Add(y0, one), lastRow);
            if (r.bottomRowFirst) {
                ya = hn::Sub(lastRow, ya);
                yb = hn::Sub(lastRow, yb);
            }
            const auto rowA = hn::Mul(ya, width), rowB = hn::Mul(yb, width);
            p00 = hn::GatherIndex(di, texels, hn::Add(rowA, xa));
            p10 = hn::GatherIndex(di, texels, hn::Add(rowA, xb));
            p01 = hn::GatherIndex(di, texels, hn::Add(rowB, xa));
            p11 = hn::GatherIndex(di, texels, hn::Add(rowB, xb));
        }
        // Four opaque texels blend to alpha 255 exactly, whatever the weights: an opaque
        // picture (the field's frame buffer) skips that channel's arithmetic.
        const auto alphas = hn::And(hn::And(hn::And(p00, p10), hn::And(p01, p11)), opaqueAlpha);
        const bool opaque = hn::AllTrue(di, hn::Eq(alphas, opaqueAlpha));
        auto pixel = opaque ? opaqueAlpha : hn::Zero(di);
        for (int c = 0; c < (opaque ? 3 : 4); ++c) {
            const auto channel = [&](auto p) { return hn::ConvertTo(d, hn::TableLookupBytesOr0(p, pickers[c])); };
            const auto c00 = channel(p00), c10 = channel(p10), c01 = channel(p01), c11 = channel(p11);
            const auto top = hn::Add(c00, hn::Mul(hn::Sub(c10, c00), wx));
            const auto bottom = hn::Add(c01, hn::Mul(hn::Sub(c11, c01), wx));
            pixel = hn::Or(pixel, roundedChannel(d, hn::Add(top, hn::Mul(hn::Sub(bottom, top), wy)), c));
        }
        hn::StoreU(pixel, di, reinterpret_cast<int32_t*>(out + i));
    }
    for (; i < count; ++i) out[i] = linearTexelAt(r, first + i);
}

// Does the horizontal half of the bilinear filter. pictureRow is already an index in memory, so
// bottomRowFirst is not consulted, nor are t0 and dt. `planes` needs room for 4 * count floats.
void FilterPictureRow(const LinearRow& r, int pictureRow, int first, int count, float* planes) {
    const hn::ScalableTag<float> d;
    const hn::RebindToSigned<decltype(d)> di;
    const int lanes = static_cast<int>(hn::Lanes(d));
    const auto half = hn::Set(d, 0.5f);
    const auto zero = hn::Zero(di), one = hn::Set(di, 1), lastColumn = hn::Set(di, r.width - 1);
    const auto s0 = hn::Set(d, r.s0), ds = hn::Set(d, r.ds);
    const int32_t* texels = reinterpret_cast<const int32_t*>(r.rgba) + static_cast<size_t>(pictureRow) * r.width;
    const auto clampTo = [&](auto v, auto last) { return hn::Min(hn::Max(v, zero), last); };

    // The same steps as LinearTexelsAlongRow's for one row of texels, so the same floats.
    int i = 0;
    for (; i + lanes <= count; i += lanes) {
        const auto px = hn::Add(hn::ConvertTo(d, hn::Iota(di, first + i)), half);
        const auto fs = hn::Sub(hn::Add(s0, hn::Mul(ds, px)), half);
        const auto xf = hn::Floor(fs);
        const auto wx = hn::Sub(fs, xf);
        const auto x0 = hn::ConvertTo(di, xf);
        hn::Vec<decltype(di)> pa, pb;
        const LoadedColumns columns =
            loadedColumns(hn::GetLane(x0), hn::ExtractLane(x0, lanes - 1), lanes, r.width);
        if (columns.fit) {
            texelPairsOf(di, texels, columns.first, x0, pa, pb);
        } else {
            // Near the picture's edges the indices are clamped as in the two-dimensional case; no
            // row offset is needed, since `texels` already points at the row.
            pa = hn::GatherIndex(di, texels, clampTo(x0, lastColumn));
            pb = hn::GatherIndex(di, texels, clampTo(hn::Add(x0, one), lastColumn));
        }
        for (int c = 0; c < 4; ++c) {
            const auto channel = [&](auto p) {
                return hn::ConvertTo(d, hn::And(hn::ShiftRightSame(p, 8 * c), hn::Set(di, 255)));
            };
            const auto ca = channel(pa), cb = channel(pb);
            // Stored unrounded: rounding happens once, after the vertical blend, or the result
            // could differ from the one-step filter. Plane c starts at c * count, so with count
            // 100, pixel 5's blue is at 205.
            hn::StoreU(hn::Add(ca, hn::Mul(hn::Sub(cb, ca), wx)), d, planes + static_cast<size_t>(c) * count + i);
        }
    }
    // The scalar end repeats the vector steps on bytes, writing into the same planes.
    const uint8_t* row = r.rgba + 4 * static_cast<size_t>(pictureRow) * r.width;
    for (; i < count; ++i) {
        const float px = static_cast<float>(first + i) + 0.5f;
        const float fs = r.s0 + r.ds * px - 0.5f;
        const int x0 = floorToInt(fs);
        const float wx = fs - static_cast<float>(x0);
        const uint8_t* pa = row + 4 * std::clamp(x0, 0, r.width - 1);
        const uint8_t* pb = row + 4 * std::clamp(x0 + 1, 0, r.width - 1);
        for (int c = 0; c < 4; ++c) planes[static_cast<size_t>(c) * count + i] = pa[c] + (pb[c] - pa[c]) * wx;
    }
}

void BlendFilteredRows(const float* rowA, const float* rowB, int count, float wy, uint32_t* out) {
    const hn::ScalableTag<float> d;
    const hn::RebindToSigned<decltype(d)> di;
    const int lanes = static_cast<int>(hn::Lanes(d));
    const auto weight = hn::Set(d, wy);
    int i = 0;
    for (; i + lanes <= count; i += lanes) {
        auto pixel = hn::Zero(di);
        for (int c = 0; c < 4; ++c) {
            const auto top = hn::LoadU(d, rowA + static_cast<size_t>(c) * count + i);
            const auto bottom = hn::LoadU(d, rowB + static_cast<size_t>(c) * count + i);
            pixel = hn::Or(pixel, roundedChannel(d, hn::Add(top, hn::Mul(hn::Sub(bottom, top), weight)), c));
        }
        hn::StoreU(pixel, di, reinterpret_cast<int32_t*>(out + i));
    }
    for (; i < count; ++i) {
        uint32_t pixel = 0;
        for (int c = 0; c < 4; ++c) {
            const float top = rowA[static_cast<size_t>(c) * count + i], bottom = rowB[static_cast<size_t>(c) * count + i];
            pixel |= static_cast<uint32_t>(static_cast<int>(top + (bottom - top) * wy + 0.5f)) << (8 * c);
        }
        out[i] = pixel;
    }
}

// Half is added for the pixel's centre but not taken off again, because the texel wanted is the
// one containing the point: with s0 = 0 and ds = 0.5, pixel 3 samples at 1.75 and takes texel 1.
void NearestTexelsAlongRow(const LinearRow& r, int first, int count, uint32_t* out) {
    const hn::ScalableTag<float> d;
    const hn::RebindToSigned<decltype(d)> di;
    const int lanes = static_cast<int>(hn::Lanes(d));
    const auto half = hn::Set(d, 0.5f);
    const auto zero = hn::Zero(di), lastColumn = hn::Set(di, r.width - 1), lastRow = hn::Set(di, r.height - 1);
    const auto width = hn::Set(di, r.width);
    const auto s0 = hn::Set(d, r.s0), ds = hn::Set(d, r.ds), t0 = hn::Set(d, r.t0), dt = hn::Set(d, r.dt);
    const int32_t* texels = reinterpret_cast<const int32_t*>(r.rgba);
    int i = 0;
    for (; i + lanes <= count; i += lanes) {
        const auto px = hn::Add(hn::ConvertTo(d, hn::Iota(di, first + i)), half);
        const auto x = hn::Min(hn::Max(hn::ConvertTo(di, hn::Floor(hn::Add(s0, hn::Mul(ds, px)))), zero), lastColumn);
        auto y = hn::Min(hn::Max(hn::ConvertTo(di, hn::Floor(hn::Add(t0, hn::Mul(dt, px)))), zero), lastRow);
        // Clamped first, then turned over, so a sample above the picture still gets its top row.
        if (r.bottomRowFirst) y = hn::Sub(lastRow, y);
        hn::StoreU(hn::GatherIndex(di, texels, hn::Add(hn::Mul(y, width), x)), di, reinterpret_cast<int32_t*>(out + i));
    }
    for (; i < count; ++i) out[i] = nearestTexelAt(r, first + i);
}

// Works in integers throughout, so vectors and blendOver agree exactly. `alpha` must lie in 0 to
// 255; dst is both read and written.
void BlendRowOver(const uint32_t* src, int alpha, uint32_t* dst, int count) {
    const hn::ScalableTag<int32_t> di;
    const int lanes = static_cast<int>(hn::Lanes(di));
    const auto byte = hn::Set(di, 255), half = hn::Set(di, 128), tint = hn::Set(di, alpha);
    // Rounded division by 255 without dividing: 255 * 128 gives t = 32768, then (32768 + 128) >> 8
    // = 128.
    const auto mul255 = [&](auto a, auto b) {
        const auto t = hn::Add(hn::Mul(a, b), half);
        return hn::ShiftRight<8>(hn::Add(t, hn::ShiftRight<8>(t)));
    };
    int i = 0;
    for (; i + lanes <= count; i += lanes) {
        const auto s = hn::LoadU(di, reinterpret_cast<const int32_t*>(src + i));
        const auto d = hn::LoadU(di, reinterpret_cast<const int32_t*>(dst + i));
        const auto channel = [&](auto p, int c) { return hn::And(hn::ShiftRightSame(p, 8 * c), byte); };
        // The tint scales the source's own alpha, and `keep` is what remains for dst. With alpha
        // 128 over an opaque texel, sa is 128 and keep 127, so an opaque dst stays at 255.
        const auto sa = mul255(tint, channel(s, 3)), keep = hn::Sub(byte, sa);
        auto pixel = hn::ShiftLeft<24>(hn::Add(sa, mul255(channel(d, 3), keep)));
        // The two products are at most sa and keep, which add up to 255, so no channel carries
        // into its neighbour.
        for (int c = 0; c < 3; ++c)
            pixel = hn::Or(pixel, hn::ShiftLeftSame(hn::Add(mul255(channel(s, c), sa), mul255(channel(d, c), keep)), 8 * c));
        hn::StoreU(pixel, di, reinterpret_cast<int32_t*>(dst + i));
    }
    for (; i < count; ++i) dst[i] = blendOver(src[i], alpha, dst[i]);
}

}  // namespace HWY_NAMESPACE
}  // namespace compositor
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace compositor {
// Each export builds the table of one function's versions that HWY_DYNAMIC_DISPATCH chooses from,
// so a new row loop needs a line here as well as a wrapper below.
HWY_EXPORT(LinearTexelsAlongRow);
HWY_EXPORT(BlendRowOver);
HWY_EXPORT(NearestTexelsAlongRow);
HWY_EXPORT(FilterPictureRow);
HWY_EXPORT(BlendFilteredRows);
}  // namespace compositor

// The wrappers sit outside the per-target namespaces, giving callers one ordinary function
// whichever version runs.
void nearestTexelsAlongRow(const LinearRow& row, int first, int count, uint32_t* out) {
    HWY_DYNAMIC_DISPATCH(compositor::NearestTexelsAlongRow)(row, first, count, out);
}

void blendRowOver(const uint32_t* src, int alpha, uint32_t* dst, int count) {
    HWY_DYNAMIC_DISPATCH(compositor::BlendRowOver)(src, alpha, dst, count);
}

void linearTexelsAlongRow(const LinearRow& row, int first, int count, uint32_t* out) {
    HWY_DYNAMIC_DISPATCH(compositor::LinearTexelsAlongRow)(row, first, count, out);
}

void filterPictureRow(const LinearRow& row, int pictureRow, int first, int count, float* planes) {
    HWY_DYNAMIC_DISPATCH(compositor::FilterPictureRow)(row, pictureRow, first, count, planes);
}

void blendFilteredRows(const float* rowA, const float* rowB, int count, float wy, uint32_t* out) {
    HWY_DYNAMIC_DISPATCH(compositor::BlendFilteredRows)(rowA, rowB, count, wy, out);
}
#endif

// What both processor twins of the field shaders share, compiled once per instruction set
// (Highway's foreach_target): GLSL's clamp, mix and smoothstep in the order GLSL defines them,
// the store of a colour into an rgba8 image (rounded to the nearest of 255 steps, alpha 1), and
// a loop that covers a span of cells with full vectors, then four lanes, then single lanes, so
// that every cell goes through the same arithmetic whatever the span's length.
#if defined(SHOW_FIELDS_CPU_FIELD_MATH_INL_H_) == defined(HWY_TARGET_TOGGLE)
#ifdef SHOW_FIELDS_CPU_FIELD_MATH_INL_H_
#undef SHOW_FIELDS_CPU_FIELD_MATH_INL_H_
#else
#define SHOW_FIELDS_CPU_FIELD_MATH_INL_H_
#endif

#include "hwy/highway.h"
#include <cstddef>
#include <cstdint>

HWY_BEFORE_NAMESPACE();
namespace fieldtwin {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// clamp(x, lo, hi) = min(max(x, lo), hi)
template <class D, class V>
HWY_INLINE V Clamp(D d, V x, float lo, float hi) {
    return hn::Min(hn::Max(x, hn::Set(d, lo)), hn::Set(d, hi));
}

// mix(x, y, a) = x * (1 - a) + y * a
template <class D, class V>
HWY_INLINE V Mix(D d, V x, V y, V a) {
    return hn::Add(hn::Mul(x, hn::Sub(hn::Set(d, 1.0f), a)), hn::Mul(y, a));
}

// smoothstep(e0, e1, x): t = clamp((x - e0) / (e1 - e0), 0, 1), t * t * (3 - 2 * t)
template <class D, class V>
HWY_INLINE V Smoothstep(D d, float e0, float e1, V x) {
    const V t = Clamp(d, hn::Div(hn::Sub(x, hn::Set(d, e0)), hn::Set(d, e1 - e0)), 0.0f, 1.0f);
    return hn::Mul(hn::Mul(t, t), hn::Sub(hn::Set(d, 3.0f), hn::Mul(hn::Set(d, 2.0f), t)));
}

// The shaders' palettes: a ground colour under three layers, each mixed in by its weight in
// turn, channel by channel (red, green, blue).
struct Palette {
    float ground[3], first[3], second[3], third[3];
};

// imageStore(field, p, vec4(r, g, b, 1.0)) into rgba8: bytes R, G, B, A in memory.
template <class D, class V>
HWY_INLINE void StorePixels(D d, V r, V g, V b, uint32_t* out) {
    const hn::RebindToSigned<D> di;
    const auto byte = [&](V c) { return hn::NearestInt(hn::Mul(Clamp(d, c, 0.0f, 1.0f), hn::Set(d, 255.0f))); };
    const auto opaque = hn::Set(di, static_cast<int32_t>(0xFF000000u));
    const auto pixel = hn::Or(hn::Or(byte(r), hn::ShiftLeft<8>(byte(g))), hn::Or(hn::ShiftLeft<16>(byte(b)), opaque));
    hn::StoreU(pixel, di, reinterpret_cast<int32_t*>(out));
}

// The palette's colour for the weights, stored as StorePixels does.
template <class D, class V>
HWY_INLINE void StorePalette(D d, const Palette& palette, V first, V second, V third, uint32_t* out) {
    const auto channel = [&](int c) {
        const auto k = [&](float value) { return hn::Set(d, value); };
        return Mix(d, Mix(d, Mix(d, k(palette.ground[c]), k(palette.first[c]), first), k(palette.second[c]), second),
                   k(palette.third[c]), third);
    };
    StorePixels(d, channel(0), channel(1), channel(2), out);
}

// body(d, x) for x in [begin, end), each call covering Lanes(d) cells from x.
template <class Body>
HWY_INLINE void ForEachSpan(int begin, int end, const Body& body) {
    const hn::ScalableTag<float> d;
    const int lanes = static_cast<int>(hn::Lanes(d));
    int x = begin;
    for (; x <= end - lanes; x += lanes) body(d, x);
    const hn::CappedTag<float, 4> d4;
    const int lanes4 = static_cast<int>(hn::Lanes(d4));
    for (; x <= end - lanes4; x += lanes4) body(d4, x);
    const hn::CappedTag<float, 1> d1;
    for (; x < end; ++x) body(d1, x);
}

}  // namespace HWY_NAMESPACE
}  // namespace fieldtwin
HWY_AFTER_NAMESPACE();

#endif

// Compiled once per instruction set by Highway's foreach_target; the dispatcher at the end
// picks the best one the processor offers.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "fields/cpu_reaction_diffusion.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep

#include "fields/cpu_field_math-inl.h"
#include "fields/cpu_reaction_diffusion.h"
#include "hwy/contrib/math/math-inl.h"
#include "hwy/highway.h"
#include <array>

HWY_BEFORE_NAMESPACE();
namespace fieldtwin {
namespace HWY_NAMESPACE {

// Night blue, teal at the pattern's edges, cream inside, coral for the letters: the palette's
// weights are smoothsteps of V over three ramps.
constexpr float firstRamp[2] = {0.0f, 0.14f}, secondRamp[2] = {0.14f, 0.29f}, thirdRamp[2] = {0.4f, 0.5f};

template <class D, class V>
HWY_INLINE void StorePaletteOf(D d, V v, uint32_t* out) {
    static constexpr Palette palette = {
        {0.02f, 0.03f, 0.07f}, {0.05f, 0.35f, 0.45f}, {0.95f, 0.78f, 0.50f}, {1.0f, 0.42f, 0.32f}};
    StorePalette(d, palette, Smoothstep(d, firstRamp[0], firstRamp[1], v), Smoothstep(d, secondRamp[0], secondRamp[1], v),
                 Smoothstep(d, thirdRamp[0], thirdRamp[1], v), out);
}

// Below this V the first ramp's weight is too small to move any channel across a rounding step
// of its byte: every such value has the ground's colour (tests/unit/fields_palette_test.cpp
// holds every float up to it).
constexpr float groundUpTo = 0.005f;

// The colours of V >= 0. Off the ramps every weight is exactly 0 or 1, so a value between the
// second ramp and the third and one above the third each has one colour (cream, coral), the
// palette's for any value there; so has the ground below groundUpTo, where most of a field's
// quiet cells lie (decaying V stops at the smallest floats there, never 0). Where every lane
// has one of those colours, they are stored, each computed once by the palette itself.
template <class D, class V>
HWY_INLINE void StoreFieldColours(D d, V v, uint32_t* out) {
    const auto k = [&](float value) { return hn::Set(d, value); };
    const auto riseOver = [&](const float* ramp) { return hn::Sub(v, k(ramp[0])); };
    const auto below = hn::Le(v, k(groundUpTo));
    const auto cream = hn::And(hn::Ge(riseOver(secondRamp), k(secondRamp[1] - secondRamp[0])),
                               hn::Le(riseOver(thirdRamp), hn::Zero(d)));
    const auto coral = hn::Ge(riseOver(thirdRamp), k(thirdRamp[1] - thirdRamp[0]));
    if (!hn::AllTrue(d, hn::Or(hn::Or(below, cream), coral))) {
        StorePaletteOf(d, v, out);
        return;
    }
    static const std::array<uint32_t, 3> flat = [] {
        const hn::CappedTag<float, 1> one;
        uint32_t colours[3];
        StorePaletteOf(one, hn::Set(one, 0.0f), &colours[0]);
        StorePaletteOf(one, hn::Set(one, 0.35f), &colours[1]);
        StorePaletteOf(one, hn::Set(one, 1.0f), &colours[2]);
        return std::array<uint32_t, 3>{colours[0], colours[1], colours[2]};
    }();
    const hn::RebindToUnsigned<D> du;
    const auto colour = hn::IfThenElse(hn::RebindMask(du, below), hn::Set(du, flat[0]),
                                       hn::IfThenElse(hn::RebindMask(du, cream), hn::Set(du, flat[1]), hn::Set(du, flat[2])));
    hn::StoreU(colour, du, out);
}

void ReactionDiffusionRow(const ::ReactionDiffusionRow& row) {
    // A copy the compiler can keep in registers: the stores below might otherwise alias `row`.
    const ::ReactionDiffusionRow p = row;
    const size_t nx = static_cast<size_t>(p.width);
    // The cells from x on; `left` and `right` are the neighbour columns of the first one.
    const auto cells = [&](auto d, size_t x, size_t left, size_t right) {
        const auto at = [&](const float* row, size_t c) { return hn::LoadU(d, row + c); };
        const auto k = [&](float value) { return hn::Set(d, value); };
        const float* const* U = p.u;
        const float* const* V = p.v;
        const auto u = at(U[1], x);
        const auto v = at(V[1], x);
        // 3 x 3 Laplacian: sides 0.2, corners 0.05.
        const auto lapU = hn::Sub(
            hn::Add(hn::Mul(k(0.2f), hn::Add(hn::Add(hn::Add(at(U[1], left), at(U[1], right)), at(U[0], x)), at(U[2], x))),
                    hn::Mul(k(0.05f), hn::Add(hn::Add(hn::Add(at(U[0], left), at(U[0], right)), at(U[2], left)),
                                              at(U[2], right)))),
            u);
        const auto lapV = hn::Sub(
            hn::Add(hn::Mul(k(0.2f), hn::Add(hn::Add(hn::Add(at(V[1], left), at(V[1], right)), at(V[0], x)), at(V[2], x))),
                    hn::Mul(k(0.05f), hn::Add(hn::Add(hn::Add(at(V[0], left), at(V[0], right)), at(V[2], left)),
                                              at(V[2], right)))),
            v);

        // Without ink the shift is -0.004 * 0 and the kill rate exactly k.
        auto kill = k(p.constants.kill);
        if (p.floppyInk) kill = hn::Add(kill, hn::Mul(k(-0.004f), at(p.floppyInk, x)));
        const auto dt = k(p.dt);
        const auto uvv = hn::Mul(hn::Mul(u, v), v);
        auto un = hn::Add(u, hn::Mul(dt, hn::Add(hn::Sub(hn::Mul(k(p.constants.diffusionA), lapU), uvv),
                                                 hn::Mul(k(p.constants.feed), hn::Sub(k(1.0f), u)))));
        auto vn = hn::Add(v, hn::Mul(dt, hn::Sub(hn::Add(hn::Mul(k(p.constants.diffusionB), lapV), uvv),
                                                 hn::Mul(hn::Add(kill, k(p.constants.feed)), v))));

        // Without ink the pull is 1 - exp(0) = 0 and mix leaves both values exactly.
        if (p.imprintInk) {
            const auto exponent = hn::Mul(hn::Mul(k(-0.1f), dt), at(p.imprintInk, x));
            const auto pull = hn::Sub(k(1.0f), hn::Exp(d, exponent));
            un = Mix(d, un, k(0.15f), pull);
            vn = Mix(d, vn, k(0.6f), pull);
        }

        // The explicit step overshoots at the show's largest dt; keep it from running away.
        un = Clamp(d, un, 0.0f, 1.5f);
        vn = Clamp(d, vn, 0.0f, 1.0f);
        hn::StoreU(un, d, p.uNext + x);
        hn::StoreU(vn, d, p.vNext + x);

    };

    const hn::CappedTag<float, 1> one;
    cells(one, 0, nx - 1, 1);
    ForEachSpan(1, p.width - 1, [&](auto d, int x) { cells(d, x, x - 1, x + 1); });
    cells(one, nx - 1, nx - 2, 0);
    // The colours in a sweep of their own over the new row, still in the nearest cache: the
    // steps' loop stays free of them on the passes that do not paint.
    if (p.paint) ForEachSpan(0, p.width, [&](auto d, int x) { StoreFieldColours(d, hn::LoadU(d, p.vNext + x), p.paint + x); });
}

}  // namespace HWY_NAMESPACE
}  // namespace fieldtwin
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace fieldtwin {
HWY_EXPORT(ReactionDiffusionRow);
}  // namespace fieldtwin

void reactionDiffusionRow(const ReactionDiffusionRow& row) { HWY_DYNAMIC_DISPATCH(fieldtwin::ReactionDiffusionRow)(row); }
#endif

// Compiled once per instruction set by Highway's foreach_target; the dispatcher at the end
// picks the best one the processor offers.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "fields/cpu_reaction_diffusion.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep

#include "fields/cpu_field_math-inl.h"
#include "fields/cpu_reaction_diffusion.h"
#include "hwy/contrib/math/math-inl.h"
#include "hwy/highway.h"

HWY_BEFORE_NAMESPACE();
namespace fieldtwin {
namespace HWY_NAMESPACE {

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

        if (p.paint) {
            // Night blue, teal at the pattern's edges, cream inside, coral for the letters.
            static constexpr Palette palette = {
                {0.02f, 0.03f, 0.07f}, {0.05f, 0.35f, 0.45f}, {0.95f, 0.78f, 0.50f}, {1.0f, 0.42f, 0.32f}};
            StorePalette(d, palette, Smoothstep(d, 0.0f, 0.14f, vn), Smoothstep(d, 0.14f, 0.29f, vn),
                         Smoothstep(d, 0.4f, 0.5f, vn), p.paint + x);
        }
    };

    const hn::CappedTag<float, 1> one;
    cells(one, 0, nx - 1, 1);
    ForEachSpan(1, p.width - 1, [&](auto d, int x) { cells(d, x, x - 1, x + 1); });
    cells(one, nx - 1, nx - 2, 0);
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

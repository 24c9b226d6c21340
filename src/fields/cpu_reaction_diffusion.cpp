// Compiled once per instruction set by Highway's foreach_target; the dispatcher at the end
// picks the best one the processor offers.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "fields/cpu_reaction_diffusion.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep

#include "fields/cpu_field_math-inl.h"
#include "fields/cpu_reaction_diffusion.h"
#include "fields/field_grid.h"
#include "hwy/contrib/math/math-inl.h"
#include "hwy/highway.h"

HWY_BEFORE_NAMESPACE();
namespace fieldtwin {
namespace HWY_NAMESPACE {

void ReactionDiffusionRows(const ReactionDiffusionPass& p, int rowBegin, int rowEnd) {
    constexpr size_t nx = fieldWidth, ny = fieldHeight;
    for (size_t y = rowBegin; y < static_cast<size_t>(rowEnd); ++y) {
        // Neighbour rows, wrapping around the edges.
        const size_t row = y * nx, up = (y > 0 ? y - 1 : ny - 1) * nx, down = (y < ny - 1 ? y + 1 : 0) * nx;
        const bool floppyRow = p.floppy->rowInked[y] != 0;
        const bool imprintRow = p.imprint->rowInked[y] != 0;
        const float* floppyInk = p.floppy->ink.data();
        const float* imprintInk = p.imprint->ink.data();

        // The cells from x on; `left` and `right` are the neighbour columns of the first one.
        const auto cells = [&](auto d, size_t x, size_t left, size_t right) {
            const auto at = [&](const float* grid, size_t r, size_t c) { return hn::LoadU(d, grid + r + c); };
            const auto k = [&](float value) { return hn::Set(d, value); };
            const auto u = at(p.u, row, x);
            const auto v = at(p.v, row, x);
            // 3 x 3 Laplacian: sides 0.2, corners 0.05.
            const auto lapU = hn::Sub(
                hn::Add(hn::Mul(k(0.2f), hn::Add(hn::Add(hn::Add(at(p.u, row, left), at(p.u, row, right)), at(p.u, up, x)),
                                                 at(p.u, down, x))),
                        hn::Mul(k(0.05f), hn::Add(hn::Add(hn::Add(at(p.u, up, left), at(p.u, up, right)), at(p.u, down, left)),
                                                  at(p.u, down, right)))),
                u);
            const auto lapV = hn::Sub(
                hn::Add(hn::Mul(k(0.2f), hn::Add(hn::Add(hn::Add(at(p.v, row, left), at(p.v, row, right)), at(p.v, up, x)),
                                                 at(p.v, down, x))),
                        hn::Mul(k(0.05f), hn::Add(hn::Add(hn::Add(at(p.v, up, left), at(p.v, up, right)), at(p.v, down, left)),
                                                  at(p.v, down, right)))),
                v);

            // Without ink the shift is -0.004 * 0 and the kill rate exactly k.
            auto kill = k(p.constants.kill);
            if (floppyRow) kill = hn::Add(kill, hn::Mul(k(-0.004f), at(floppyInk, row, x)));
            const auto dt = k(p.dt);
            const auto uvv = hn::Mul(hn::Mul(u, v), v);
            auto un = hn::Add(u, hn::Mul(dt, hn::Add(hn::Sub(hn::Mul(k(p.constants.diffusionA), lapU), uvv),
                                                     hn::Mul(k(p.constants.feed), hn::Sub(k(1.0f), u)))));
            auto vn = hn::Add(v, hn::Mul(dt, hn::Sub(hn::Add(hn::Mul(k(p.constants.diffusionB), lapV), uvv),
                                                     hn::Mul(hn::Add(kill, k(p.constants.feed)), v))));

            // Without ink the pull is 1 - exp(0) = 0 and mix leaves both values exactly.
            if (imprintRow) {
                const auto exponent = hn::Mul(hn::Mul(k(-0.1f), dt), at(imprintInk, row, x));
                const auto pull = hn::Sub(k(1.0f), hn::Exp(d, exponent));
                un = Mix(d, un, k(0.15f), pull);
                vn = Mix(d, vn, k(0.6f), pull);
            }

            // The explicit step overshoots at the show's largest dt; keep it from running away.
            un = Clamp(d, un, 0.0f, 1.5f);
            vn = Clamp(d, vn, 0.0f, 1.0f);
            hn::StoreU(un, d, p.uNext + row + x);
            hn::StoreU(vn, d, p.vNext + row + x);

            if (p.paint) {
                // Night blue, teal at the pattern's edges, cream inside, coral for the letters.
                const auto edge = Smoothstep(d, 0.0f, 0.14f, vn);
                const auto pattern = Smoothstep(d, 0.14f, 0.29f, vn);
                const auto letters = Smoothstep(d, 0.4f, 0.5f, vn);
                const auto channel = [&](float emptyC, float edgeC, float patternC, float lettersC) {
                    return Mix(d, Mix(d, Mix(d, k(emptyC), k(edgeC), edge), k(patternC), pattern), k(lettersC), letters);
                };
                StorePixels(d, channel(0.02f, 0.05f, 0.95f, 1.0f), channel(0.03f, 0.35f, 0.78f, 0.42f),
                            channel(0.07f, 0.45f, 0.50f, 0.32f), p.paint + row + x);
            }
        };

        const hn::CappedTag<float, 1> one;
        cells(one, 0, nx - 1, 1);
        ForEachSpan(1, fieldWidth - 1, [&](auto d, int x) { cells(d, x, x - 1, x + 1); });
        cells(one, nx - 1, nx - 2, 0);
    }
}

}  // namespace HWY_NAMESPACE
}  // namespace fieldtwin
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace fieldtwin {
HWY_EXPORT(ReactionDiffusionRows);
}  // namespace fieldtwin

void reactionDiffusionRows(const ReactionDiffusionPass& pass, int rowBegin, int rowEnd) {
    HWY_DYNAMIC_DISPATCH(fieldtwin::ReactionDiffusionRows)(pass, rowBegin, rowEnd);
}
#endif

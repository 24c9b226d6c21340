#include "fields/cpu_fields.h"
#include "fields/cpu_reaction_diffusion.h"
#include "fields/cpu_smooth_life.h"
#include "fields/field_bindings.h"
#include "fields/field_grid.h"
#if defined(__SSE__) || defined(_M_X64)
#include <xmmintrin.h>
#endif

namespace {
// GL lets shaders flush denormal floats to zero, and the software renderer does. So do the
// twins, for the thread's part of a pass only: a field decaying towards 0 would otherwise drop
// into the processor's slow path for denormals, many times slower than the pass itself.
class FlushDenormals {
public:
#if defined(__SSE__) || defined(_M_X64)
    FlushDenormals() : saved_(_mm_getcsr()) { _mm_setcsr(saved_ | flushToZero | denormalsAreZero); }
    ~FlushDenormals() { _mm_setcsr(saved_); }

private:
    static constexpr unsigned flushToZero = 0x8000, denormalsAreZero = 0x0040;
    unsigned saved_;
#endif
};
}  // namespace

CpuFields::CpuFields() : paint_(fieldCells, 0) {
    for (std::vector<float>& g : grids_) g.assign(fieldCells, 0.0f);
}

bool CpuFields::stepReactionDiffusion(const PassSteps& passes, int repetitions, const ReactionDiffusionConstants& constants,
                                      int& pingPong) {
    if (repetitions <= 0) return false;
    ReactionDiffusionPass pass;
    pass.floppy = &floppy;
    pass.imprint = &imprint;
    pass.constants = constants;
    for (int repetition = 0; repetition < repetitions; ++repetition) {
        for (int i = 0; i < passes.count; ++i) {
            const FieldPair pair = fieldPairAt(pingPong);
            pass.u = grid(pair.readU);
            pass.uNext = grid(pair.writeU);
            pass.v = grid(pair.readV);
            pass.vNext = grid(pair.writeV);
            pass.dt = passes.dt[i];
            const bool last = repetition == repetitions - 1 && i == passes.count - 1;
            pass.paint = last ? paint_.data() : nullptr;
            pingPong = nextPingPong(pingPong);
            workers_.run(fieldHeight, [&pass](int begin, int end) {
                const FlushDenormals flush;
                reactionDiffusionRows(pass, begin, end);
            });
        }
    }
    return true;
}

bool CpuFields::stepSmoothLife(const PassSteps& passes, int& pingPong) {
    SmoothLifePass pass;
    for (int i = 0; i < passes.count; ++i) {
        const FieldPair pair = fieldPairAt(pingPong);
        pass.current = grid(pair.readU);
        pass.next = grid(pair.writeU);
        pass.dt = passes.dt[i];
        pass.paint = i == passes.count - 1 ? paint_.data() : nullptr;
        pingPong = nextPingPong(pingPong);
        workers_.run(smoothLifeTileRows, [&pass](int begin, int end) {
            const FlushDenormals flush;
            smoothLifeBands(pass, begin, end);
        });
    }
    return passes.count > 0;
}

// GL lets shaders flush denormal floats to zero, and the software renderer does. So do the
// fields' processor twins, for the thread's part of a pass only: a field decaying towards 0
// would otherwise drop into the processor's slow path for denormals, many times slower than the
// pass itself.
// Use: { const FlushDenormals flush; ...the thread's share of a pass... }
#pragma once
#if defined(__SSE__) || defined(_M_X64)
#include <xmmintrin.h>
#endif

class FlushDenormals {
public:
#if defined(__SSE__) || defined(_M_X64)
    FlushDenormals() : saved_(_mm_getcsr()) { _mm_setcsr(saved_ | flushToZero | denormalsAreZero); }
    ~FlushDenormals() { _mm_setcsr(saved_); }
    FlushDenormals(const FlushDenormals&) = delete;
    FlushDenormals& operator=(const FlushDenormals&) = delete;

private:
    static constexpr unsigned flushToZero = 0x8000, denormalsAreZero = 0x0040;
    unsigned saved_;
#endif
};

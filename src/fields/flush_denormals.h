// GL lets shaders flush denormal floats to zero, and the software renderer does. So do the
// fields' processor twins, for the thread's part of a pass only: a field decaying towards 0
// would otherwise drop into the processor's slow path for denormals, many times slower than the
// pass itself.
// Use: { const FlushDenormals flush; ...the thread's share of a pass... }
// WebAssembly has no such mode: there flushStoredDenormals clears what a pass stored.
#pragma once
#include <cstddef>
#include <limits>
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

// Where no mode flushes them (WebAssembly), the denormals among the `count` floats a pass has
// just stored become 0, so the next pass reads none, as natively; elsewhere the mode already
// did. Within a pass the arithmetic may still make some that the mode would have cleared.
inline void flushStoredDenormals(float* values, size_t count) {
#if defined(__wasm__)
    constexpr float smallestNormal = std::numeric_limits<float>::min();
    for (size_t i = 0; i < count; ++i) values[i] = values[i] > -smallestNormal && values[i] < smallestNormal ? 0.0f : values[i];
#else
    (void)values;
    (void)count;
#endif
}

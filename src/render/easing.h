// The two easing curves of the show's fades and slides, for x in [0, 1].
#pragma once
#include <cmath>

// 8x^4 up to the middle, then the mirror image: slow start, slow finish.
inline float quarticEaseInOut(float x) {
    if (x < 0.5f) return 8 * x * x * x * x;
    const float rest = 2 - 2 * x;
    return 1 - rest * rest * rest * rest / 2;
}

// Fast start, settling on 1; negative for negative x.
inline float exponentialEaseOut(float x) { return x < 1 ? 1 - std::pow(2.f, -10 * x) : 1.f; }

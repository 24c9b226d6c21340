// The show's random generator: the recurrence of the Windows C runtime's srand/rand, so the
// field seeds and the soft bodies' pressures are the same on every platform.
// state = state * 214013 + 2531011 (mod 2^32); a draw is bits 16..30 of the new state.
#pragma once
#include <cstdint>

constexpr int showRandMax = 32767;

void showSrand(uint32_t seed);
int showRand();  // 0 .. showRandMax

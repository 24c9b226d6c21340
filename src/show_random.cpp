/*
 * A program-wide generator whose single state showSrand sets and showRand advances.
 */
#include "show_random.h"

static uint32_t randomState = 1;

void showSrand(uint32_t seed) { randomState = seed; }

int showRand() {
    // Unsigned arithmetic wraps modulo 2^32; from state 1 the first draw is 41.
    randomState = randomState * 214013u + 2531011u;
    return static_cast<int>((randomState >> 16) & 0x7fff);
}

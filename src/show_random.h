// The show's random generator: the recurrence of the Windows C runtime's srand/rand, so the
// field seeds and the soft bodies' pressures are the same on every platform. A value: each
// part that draws holds its own, seeded where the show seeds it, and drawing from one leaves
// every other alone.
// state = state * 214013 + 2531011 (mod 2^32); a draw is bits 16..30 of the new state.
// Use: ShowRandom random(1000); random.next(); random.nextShare();
#pragma once
#include <cstdint>

class ShowRandom {
public:
    static constexpr int max = 32767;

    explicit ShowRandom(uint32_t seed = 1) : state_(seed) {}

    void seed(uint32_t seed) { state_ = seed; }
    // 0 .. max
    int next() {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<int>((state_ >> 16) & 0x7fff);
    }
    // The next draw over max, in single precision: 0 .. 1.
    float nextShare() { return static_cast<float>(next()) / max; }

private:
    uint32_t state_;
};

/*
 * Converts seconds to frames, works out stereo gains, and mixes or scales sample buffers in place.
 */
#include "track.h"

#include "dsp.h"

#include <cmath>

namespace music {

long frameAt(double seconds) { return std::lround(seconds * kSampleRate); }

// Pan -1 to 1 becomes an angle of 0 to pi/2, so the squared gains sum to 2: centre gives 1 and 1,
// hard left about 1.414 and 0.
PanGains panGains(double pan) {
    const double angle = (pan + 1.0) * kPi / 4.0;
    return PanGains{std::cos(angle) * std::sqrt(2.0), std::sin(angle) * std::sqrt(2.0)};
}

void Track::mixIn(const Track& other, double gain) {
    const float g = static_cast<float>(gain);
    for (size_t i = 0; i < left.size() && i < other.left.size(); ++i) {
        left[i] += g * other.left[i];
        right[i] += g * other.right[i];
    }
}

void Track::scale(double gain) {
    const float g = static_cast<float>(gain);
    for (size_t i = 0; i < left.size(); ++i) {
        left[i] *= g;
        right[i] *= g;
    }
}

}  // namespace music

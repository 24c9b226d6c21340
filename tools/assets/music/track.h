// A stereo float buffer covering the whole track, into which voices are mixed by frame.
#pragma once

#include <cstddef>
#include <vector>

namespace music {

long frameAt(double seconds);

// Left and right gains placing a mono voice at `pan` (-1 left, 0 centre, 1 right), at
// constant power and unity gain in the centre.
struct PanGains {
    double left, right;
};
PanGains panGains(double pan);

struct Track {
    explicit Track(size_t frames) : left(frames, 0.0f), right(frames, 0.0f) {}

    size_t frames() const { return left.size(); }

    // Adds a stereo sample at `frame`; frames outside the track are dropped.
    void add(long frame, double l, double r) {
        if (frame < 0 || static_cast<size_t>(frame) >= left.size()) return;
        left[frame] += static_cast<float>(l);
        right[frame] += static_cast<float>(r);
    }
    void mixIn(const Track& other, double gain);
    void scale(double gain);

    std::vector<float> left, right;
};

}  // namespace music

// The music track decoded by libmpg123 (the library the show's sound player uses) to
// interleaved float samples, with loudness measures over stretches of show time.
#pragma once

#include <string>
#include <vector>

struct DecodedTrack {
    long rate = 0;
    int channels = 0;
    std::vector<float> samples;  // interleaved

    static DecodedTrack decode(const std::string& path);  // throws when it cannot be decoded

    double seconds() const { return static_cast<double>(samples.size()) / channels / rate; }
    double peak() const;
    // Mean power over [from, to) seconds, in dB of full scale.
    double loudnessDb(double from, double to) const;
    // The same of the sample-to-sample difference: the treble, where hats, stabs and splashes
    // stand out of the kick and the bass.
    double trebleDb(double from, double to) const;
};

// The music's spectrum as the show reads it, once a frame: the sound system's update, then the
// band levels of the moment followed by their decayed peaks, which the smooth-life field reads.
// Use: MusicSpectrum spectrum; per frame spectrum.update(); then spectrum.smoothed[i].
#pragma once

class MusicSpectrum {
public:
    static constexpr int size = 128;  // bands kept
    int bandCount = 64;               // bands asked for and followed
    float smoothed[size] = {};        // the decayed peaks

    void update();
};

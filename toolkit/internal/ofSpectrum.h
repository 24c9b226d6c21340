// Band levels of a stretch of sound, as the sound player's spectrum reports them. Each channel
// goes through a Hann-windowed real FFT of ofSpectrumFftSize frames; of its lower-half bins,
// bin i goes to band floor(bands * log10(1 + 9 i / n)), so the bands are spaced logarithmically
// in frequency. A band's level is 20 log10(1 + m), m the mean magnitude of its bins over all
// channels, and 0 for a band no bin falls in. Magnitudes are scaled so that a full-scale sine
// centred on a bin gives 1 in that bin.
// Pure: no device, no clock. Use: ofSpectrumAnalyzer a; a.analyse(frames, 2, 64, levels);
#pragma once

// 2048 frames is 46 ms at 44.1 kHz: under three frames of the show, so the levels follow the
// beat, and fine enough (21.5 Hz a bin) that even the lowest of 64 bands holds four bins.
constexpr int ofSpectrumFftSize = 2048;
constexpr int ofSpectrumBinCount = ofSpectrumFftSize / 2;
constexpr int ofSpectrumMaxBands = 8192;

// The band bin `bin` of `binCount` lower-half bins falls in when spread over `bandCount` bands.
int ofSpectrumBandOfBin(int bin, int binCount, int bandCount);
// The level of a band whose bins have the mean magnitude `meanMagnitude`.
float ofSpectrumLevel(float meanMagnitude);

class ofSpectrumAnalyzer {
public:
    ofSpectrumAnalyzer();
    ~ofSpectrumAnalyzer();
    ofSpectrumAnalyzer(const ofSpectrumAnalyzer&) = delete;
    ofSpectrumAnalyzer& operator=(const ofSpectrumAnalyzer&) = delete;

    // `frames`: ofSpectrumFftSize interleaved frames of `channels` channels (at least one).
    // Writes `bandCount` levels (1 to ofSpectrumMaxBands) to `levels`. Allocates nothing.
    void analyse(const float* frames, int channels, int bandCount, float* levels);

private:
    struct State;
    State* state_;
};

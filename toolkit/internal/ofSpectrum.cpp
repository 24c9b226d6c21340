/*
 * Turns interleaved frames into band levels with one State, whose FFT plan, window and scale are
 * set at construction. A call maps bins to bands, sums the scaled magnitudes of all channels into
 * them, then converts each band's mean to a level. Calls overwrite the same work buffers, so two
 * on one analyzer must not overlap.
 */
#include "ofSpectrum.h"
#include <algorithm>
#include <cmath>
#include <kiss_fftr.h>

int ofSpectrumBandOfBin(int bin, int binCount, int bandCount) {
    // The last bin stays inside the range: bin 1023 of 1024 over 64 bands gives 63.98, so band 63.
    return static_cast<int>(std::floor(bandCount * std::log10(1.0 + 9.0 * bin / binCount)));
}

float ofSpectrumLevel(float meanMagnitude) { return 20.0f * std::log10(1.0f + meanMagnitude); }

struct ofSpectrumAnalyzer::State {
    kiss_fftr_cfg fft = kiss_fftr_alloc(ofSpectrumFftSize, 0, nullptr, nullptr);
    float window[ofSpectrumFftSize];
    float magnitudeScale;
    float windowed[ofSpectrumFftSize];
    // A real FFT of 2048 samples writes 1025 bins; the last, at half the sample rate, needs room
    // here but enters no band.
    kiss_fft_cpx bins[ofSpectrumBinCount + 1];
    int bandOfBin[ofSpectrumBinCount];
    int mappedBandCount = 0;
    float bandSums[ofSpectrumMaxBands];
    int binsInBand[ofSpectrumMaxBands];

    State() {
        // Periodic Hann window: a sine centred on a bin leaks exactly half into each neighbour.
        const double pi = std::acos(-1.0);
        double windowSum = 0;
        for (int k = 0; k < ofSpectrumFftSize; ++k) {
            window[k] = static_cast<float>(0.5 - 0.5 * std::cos(2 * pi * k / ofSpectrumFftSize));
            windowSum += window[k];
        }
        // A sine of amplitude A centred on a bin gives |X| = A * windowSum / 2 there.
        magnitudeScale = static_cast<float>(2.0 / windowSum);
    }
    ~State() { kiss_fftr_free(fft); }

    // Works out the logarithms again only when the band count changes; analyse calls it first
    // because its sums index through bandOfBin.
    void mapBins(int bandCount) {
        if (bandCount == mappedBandCount) return;
        std::fill(binsInBand, binsInBand + bandCount, 0);
        for (int i = 0; i < ofSpectrumBinCount; ++i) {
            bandOfBin[i] = ofSpectrumBandOfBin(i, ofSpectrumBinCount, bandCount);
            ++binsInBand[bandOfBin[i]];
        }
        mappedBandCount = bandCount;
    }
};

ofSpectrumAnalyzer::ofSpectrumAnalyzer() : state_(new State) {}
ofSpectrumAnalyzer::~ofSpectrumAnalyzer() { delete state_; }

void ofSpectrumAnalyzer::analyse(const float* frames, int channels, int bandCount, float* levels) {
    State& s = *state_;
    s.mapBins(bandCount);
    std::fill(s.bandSums, s.bandSums + bandCount, 0.0f);
    for (int c = 0; c < channels; ++c) {
        for (int k = 0; k < ofSpectrumFftSize; ++k) s.windowed[k] = frames[k * channels + c] * s.window[k];
        kiss_fftr(s.fft, s.windowed, s.bins);
        for (int i = 0; i < ofSpectrumBinCount; ++i) {
            const kiss_fft_cpx& bin = s.bins[i];
            s.bandSums[s.bandOfBin[i]] += std::sqrt(bin.r * bin.r + bin.i * bin.i) * s.magnitudeScale;
        }
    }
    for (int b = 0; b < bandCount; ++b) {
        // The sum spans the channels too, so a band of five bins in stereo is divided by 10.
        const int count = s.binsInBand[b] * channels;
        levels[b] = count > 0 ? ofSpectrumLevel(s.bandSums[b] / count) : 0.0f;
    }
}

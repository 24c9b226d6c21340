// Band levels of synthetic sound: where a sine lands, at what level, and silence.
#include "internal/ofSpectrum.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

namespace {
const double pi = std::acos(-1.0);

// `frames` interleaved: a sine on bin `bin` of the FFT with the given amplitude per channel.
std::vector<float> binCentredSine(double bin, const std::vector<float>& amplitudes) {
    const size_t channels = amplitudes.size();
    std::vector<float> frames(ofSpectrumFftSize * channels);
    for (int k = 0; k < ofSpectrumFftSize; ++k)
        for (size_t c = 0; c < channels; ++c)
            frames[k * channels + c] = amplitudes[c] * static_cast<float>(std::sin(2 * pi * bin * k / ofSpectrumFftSize));
    return frames;
}

float levelOfMean(double m) { return static_cast<float>(20 * std::log10(1 + m)); }

struct Analysis {
    std::unique_ptr<ofSpectrumAnalyzer> analyzer = std::make_unique<ofSpectrumAnalyzer>();
    std::vector<float> levels = std::vector<float>(ofSpectrumMaxBands, -1.0f);

    const std::vector<float>& of(const std::vector<float>& frames, int channels, int bandCount) {
        analyzer->analyse(frames.data(), channels, bandCount, levels.data());
        return levels;
    }
};
}  // namespace

TEST(SpectrumBands, BinsSpreadLogarithmicallyOverSixtyFourBands) {
    struct Case {
        int bin, band;
    };
    // Of 1024 bins: band 0 holds bins 0 to 4, band 9 bins 44 to 49, band 47 bins 504 to 526.
    const Case cases[] = {{0, 0}, {4, 0}, {5, 1}, {44, 9}, {49, 9}, {50, 10}, {503, 46}, {504, 47}, {526, 47},
                          {527, 48}, {1023, 63}};
    for (const Case& c : cases) EXPECT_EQ(ofSpectrumBandOfBin(c.bin, 1024, 64), c.band) << "bin " << c.bin;
}

TEST(SpectrumBands, FullScaleSineGivesMagnitudeOneInItsBin) {
    // A bin-centred sine leaks half into each neighbour under the Hann window, so a band's mean
    // magnitude is (0.5 + 1 + 0.5) x amplitude over its bins, averaged over the channels.
    struct Case {
        const char* name;
        double bin;
        std::vector<float> amplitudes;
        int band;
        double meanMagnitude;
    };
    const Case cases[] = {
        {"43 Hz, mono", 2, {1.0f}, 0, 2.0 / 5},
        {"43 Hz at half scale", 2, {0.5f}, 0, 1.0 / 5},
        {"43 Hz, left channel only", 2, {1.0f, 0.0f}, 0, (2.0 / 5 + 0) / 2},
        {"11 kHz, stereo", 512, {1.0f, 1.0f}, 47, 2.0 / 23},
    };
    Analysis analysis;
    for (const Case& c : cases) {
        const int channels = static_cast<int>(c.amplitudes.size());
        const auto& levels = analysis.of(binCentredSine(c.bin, c.amplitudes), channels, 64);
        EXPECT_NEAR(levels[c.band], levelOfMean(c.meanMagnitude), 1e-4) << c.name;
        for (int b = 0; b < 64; ++b) {
            if (b == c.band) continue;
            EXPECT_NEAR(levels[b], 0.0f, 1e-3) << c.name << ", band " << b;
        }
    }
}

TEST(SpectrumBands, OffBinSineLandsInItsBand) {
    // 1 kHz is bin 46.44 at 44.1 kHz: band 9.
    const double bin = 1000.0 / (44100.0 / ofSpectrumFftSize);
    Analysis analysis;
    const auto& levels = analysis.of(binCentredSine(bin, {1.0f}), 1, 64);
    const auto loudest = std::max_element(levels.begin(), levels.begin() + 64) - levels.begin();
    EXPECT_EQ(loudest, 9);
    // Bins 44 to 49 hold nearly all of it: the mean magnitude is about 2 / 6.
    EXPECT_NEAR(levels[9], levelOfMean(2.0 / 6), 0.3);
}

TEST(SpectrumBands, SilenceGivesZeros) {
    Analysis analysis;
    const auto& levels = analysis.of(std::vector<float>(ofSpectrumFftSize * 2, 0.0f), 2, 64);
    for (int b = 0; b < 64; ++b) EXPECT_EQ(levels[b], 0.0f) << "band " << b;
}

TEST(SpectrumBands, BandWithoutBinsIsZero) {
    // Over 8192 bands bins 0, 1, 2, 3 go to bands 0, 31, 61, 92: the bands between hold no bin.
    Analysis analysis;
    const auto& levels = analysis.of(binCentredSine(2, {1.0f}), 1, 8192);
    EXPECT_NEAR(levels[31], levelOfMean(0.5), 1e-4);
    EXPECT_NEAR(levels[61], levelOfMean(1.0), 1e-4);
    EXPECT_NEAR(levels[92], levelOfMean(0.5), 1e-4);
    for (int b : {1, 15, 30, 32, 60, 62, 91}) EXPECT_EQ(levels[b], 0.0f) << "band " << b;
}

TEST(SpectrumBands, BandCountCanChangeBetweenCalls) {
    Analysis analysis;
    const auto frames = binCentredSine(512, {1.0f});
    analysis.of(frames, 1, 8192);
    const auto& levels = analysis.of(frames, 1, 64);
    EXPECT_NEAR(levels[47], levelOfMean(2.0 / 23), 1e-4);
}

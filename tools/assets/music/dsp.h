// Signal-processing building blocks of the track: noise, band-limited oscillators, filters and
// breakpoint envelopes. Everything is sample-by-sample at 44.1 kHz and fully deterministic.
#pragma once

#include <cmath>
#include <cstdint>
#include <utility>
#include <vector>

namespace music {

constexpr int kSampleRate = 44100;
constexpr double kPi = 3.14159265358979323846;

inline double midiToHz(double note) { return 440.0 * std::pow(2.0, (note - 69.0) / 12.0); }
inline double dbToGain(double db) { return std::pow(10.0, db / 20.0); }

// White noise in [-1, 1] from a xorshift generator: the same seed gives the same noise.
class Noise {
public:
    explicit Noise(uint32_t seed) : state(seed * 2654435761u + 0x9e3779b9u) { if (state == 0) state = 1; }
    float next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<float>(state) * (2.0f / 4294967295.0f) - 1.0f;
    }

private:
    uint32_t state;
};

// Sawtooth with polyBLEP corrections at the wrap, so high notes do not alias.
class Saw {
public:
    explicit Saw(double startPhase = 0) : phase(startPhase) {}
    void setFrequency(double hz) { increment = hz / kSampleRate; }
    double next() {
        double value = 2.0 * phase - 1.0 - blep(phase, increment);
        phase += increment;
        if (phase >= 1.0) phase -= 1.0;
        return value;
    }

private:
    static double blep(double t, double dt) {
        if (t < dt) {
            t /= dt;
            return t + t - t * t - 1.0;
        }
        if (t > 1.0 - dt) {
            t = (t - 1.0) / dt;
            return t * t + t + t + 1.0;
        }
        return 0.0;
    }
    double phase;
    double increment = 0;
};

class Sine {
public:
    explicit Sine(double startPhase = 0) : phase(startPhase) {}
    double next(double hz) {
        double value = std::sin(2.0 * kPi * phase);
        phase += hz / kSampleRate;
        phase -= std::floor(phase);
        return value;
    }

private:
    double phase;
};

// Topology-preserving state-variable filter: low, band and high pass from one state.
class Svf {
public:
    struct Out {
        double low, band, high;
    };
    void set(double cutoffHz, double q) {
        cutoffHz = std::fmin(cutoffHz, 0.45 * kSampleRate);
        g = std::tan(kPi * cutoffHz / kSampleRate);
        k = 1.0 / q;
        a1 = 1.0 / (1.0 + g * (g + k));
    }
    Out process(double x) {
        double v3 = x - ic2;
        double v1 = a1 * ic1 + g * a1 * v3;
        double v2 = ic2 + g * v1;
        ic1 = 2.0 * v1 - ic1;
        ic2 = 2.0 * v2 - ic2;
        return Out{v2, v1, x - k * v1 - v2};
    }

private:
    double g = 0, k = 1, a1 = 1, ic1 = 0, ic2 = 0;
};

class OnePoleLowpass {
public:
    void set(double cutoffHz) { a = 1.0 - std::exp(-2.0 * kPi * cutoffHz / kSampleRate); }
    double process(double x) { return y += a * (x - y); }

private:
    double a = 1, y = 0;
};

// Piecewise-linear curve through (time, value) points, constant before the first and after
// the last. Queried in increasing time it walks on from the segment it used last.
class Envelope {
public:
    Envelope(std::vector<std::pair<double, double>> points) : points(std::move(points)) {}
    double at(double t) const;

private:
    std::vector<std::pair<double, double>> points;
    mutable size_t segment = 0;
};

}  // namespace music

/*
 * Synthesises drum hits and adds them to a track. Each function turns its time into a start frame,
 * sets up fresh oscillators, noise and filters, and then adds one shaped sample per frame through
 * Track::add. No state outlives a call, so hits may be rendered in any order and may overlap.
 */
#include "dsp.h"
#include "instruments.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace music {

namespace {

// Ties the noise to the start frame, so a rerun gives identical samples. The salt differs per
// instrument, so hits on the same frame do not share their noise; the unsigned product simply
// wraps.
uint32_t seedAt(long frame, uint32_t salt) { return static_cast<uint32_t>(frame) * 747796405u + salt; }

// Linear rise from 0 to 1 over `seconds`, which must be above zero. It makes the first sample
// silent and so avoids a click.
double attackRamp(double t, double seconds) { return std::min(1.0, t / seconds); }

// Six detuned square waves, the classic source of a metallic cymbal.
class Metal {
public:
    explicit Metal(double scale) {
        const std::array<double, 6> ratios = {205.3, 304.4, 369.6, 522.7, 540.0, 800.0};
        for (size_t i = 0; i < ratios.size(); ++i) increments[i] = ratios[i] * scale / kSampleRate;
    }
    // One subtraction is enough to wrap because the increments are far below 1: the fastest in use
    // is 800 * 2.3 / 44100, about 0.042. Dividing by six keeps the sum within [-1, 1].
    double next() {
        double sum = 0;
        for (size_t i = 0; i < phases.size(); ++i) {
            phases[i] += increments[i];
            if (phases[i] >= 1.0) phases[i] -= 1.0;
            sum += phases[i] < 0.5 ? 1.0 : -1.0;
        }
        return sum / 6.0;
    }

private:
    std::array<double, 6> phases{};
    std::array<double, 6> increments{};
};

}  // namespace

void kick(Track& out, double time, double gain) {
    const long start = frameAt(time);
    const int length = static_cast<int>(0.5 * kSampleRate);
    Sine body;
    Noise noise(seedAt(start, 1));
    Svf clickFilter;
    clickFilter.set(2500, 0.7);
    // Dividing by tanh(1.8), about 0.947, makes an input of 1 come out as 1, so the drive adds
    // saturation with little change in peak level.
    const double drive = 1.8, norm = 1.0 / std::tanh(drive);
    for (int i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The pitch starts at 46 + 120 + 220 = 386 Hz and falls to 46 Hz. The 4 ms term gives the
        // knock, the 28 ms term the audible drop.
        const double pitch = 46.0 + 120.0 * std::exp(-t / 0.028) + 220.0 * std::exp(-t / 0.004);
        // At 0.45 s the decay still stands at about 15%, so the last factor fades the final 50 ms
        // to zero instead of cutting the body off.
        const double amp = attackRamp(t, 0.0008) * std::exp(-t / 0.24) * std::min(1.0, (0.5 - t) / 0.05);
        const double click = clickFilter.process(noise.next()).high * std::exp(-t / 0.0025) * 0.3;
        const double v = std::tanh(drive * (body.next(pitch) * amp + click)) * norm * gain;
        out.add(start + i, v, v);
    }
}

void clap(Track& out, double time, double gain) {
    const long start = frameAt(time);
    const int length = static_cast<int>(0.6 * kSampleRate);
    Noise noise(seedAt(start, 2));
    // Both filters get the same noise but are tuned apart, which spreads the clap across the
    // stereo field.
    Svf left, right;
    left.set(1050, 1.6);
    right.set(1350, 1.6);
    for (int i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        double env = 0;
        // Three short bursts 11 ms apart, then a longer tail from 31 ms. Taking the largest rather
        // than the sum keeps the envelope at 1 or below. By 11 ms the first burst has fallen to
        // about 0.09, so the second is heard as a new hit.
        for (double burst : {0.0, 0.011, 0.022})
            if (t >= burst) env = std::max(env, std::exp(-(t - burst) / 0.0045));
        if (t >= 0.031) env = std::max(env, 0.85 * std::exp(-(t - 0.031) / 0.12));
        const double n = noise.next() * env * attackRamp(t, 0.0005);
        out.add(start + i, left.process(n).band * 2.2 * gain, right.process(n).band * 2.2 * gain);
    }
}

void snare(Track& out, double time, double gain) {
    const long start = frameAt(time);
    const int length = static_cast<int>(0.35 * kSampleRate);
    Noise noise(seedAt(start, 3));
    Sine tone;
    Svf filter;
    filter.set(3200, 0.8);
    for (int i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The tone drops from 240 to 180 Hz and dies away faster than the noise, leaving the
        // rattle as the tail.
        const double body = tone.next(180.0 + 60.0 * std::exp(-t / 0.01)) * std::exp(-t / 0.06);
        const double rattle = filter.process(noise.next()).band * std::exp(-t / 0.09) * 1.6;
        const double v = (0.6 * body + rattle) * attackRamp(t, 0.0005) * gain;
        out.add(start + i, v, v);
    }
}

void hat(Track& out, double time, double gain, double decay, double pan) {
    const long start = frameAt(time);
    // Seven decay times bring the level to about 0.001. A decay of 0.05 s gives 0.35 s of sound;
    // above roughly 0.21 s the 1.5 s cap takes over.
    const int length = static_cast<int>(std::min(1.5, decay * 7.0) * kSampleRate);
    Noise noise(seedAt(start, 4));
    Metal metal(1.6);
    Svf band, high;
    band.set(9500, 0.9);
    high.set(7000, 0.7);
    const PanGains g = panGains(pan);
    for (int i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double source = 0.6 * noise.next() + 0.7 * metal.next();
        // The band pass picks out the sizzle and the high pass then removes what its gentle lower
        // slope lets through.
        const double v = high.process(band.process(source).band).high * std::exp(-t / decay) *
                         attackRamp(t, 0.0004) * 2.0 * gain;
        out.add(start + i, v * g.left, v * g.right);
    }
}

void ride(Track& out, double time, double gain, double pan) {
    const long start = frameAt(time);
    const int length = static_cast<int>(1.2 * kSampleRate);
    Noise noise(seedAt(start, 5));
    Metal metal(2.3);
    Svf band;
    band.set(5200, 1.4);
    const PanGains g = panGains(pan);
    for (int i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double ping = band.process(metal.next() + 0.25 * noise.next()).band;
        // Two decays whose weights add up to 1: a quick ping over a quieter, longer ring.
        const double v = ping * (0.7 * std::exp(-t / 0.05) + 0.3 * std::exp(-t / 0.35)) *
                         attackRamp(t, 0.0004) * 1.6 * gain;
        out.add(start + i, v * g.left, v * g.right);
    }
}

void crash(Track& out, double time, double gain) {
    const long start = frameAt(time);
    const int length = static_cast<int>(4.0 * kSampleRate);
    // Separate noise for each side makes the wash wide, while the shared metal tone below sits in
    // both.
    Noise left(seedAt(start, 6)), right(seedAt(start, 7));
    Metal metal(1.1);
    Svf highLeft, highRight;
    highLeft.set(4200, 0.6);
    highRight.set(4600, 0.6);
    for (int i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        const double env = (0.55 * std::exp(-t / 0.12) + 0.45 * std::exp(-t / 1.1)) * attackRamp(t, 0.001);
        // Taken once per frame and reused, since a second call would advance the oscillators twice
        // and raise their pitch.
        const double m = 0.5 * metal.next();
        const double l = highLeft.process(left.next() + m).high;
        const double r = highRight.process(right.next() + m).high;
        out.add(start + i, l * env * gain, r * env * gain);
    }
}

}  // namespace music

/*
 * Renders the transition sounds: two long noise sweeps and two short hits with falling pitch. Each
 * is computed sample by sample from its start frame and added to the track, so overlapping sounds
 * sum. The sweeps share one routine that glides a band-pass filter while a caller-supplied shape
 * sets the level; the riser lays a tone over it. Noise seeds depend only on the start frame and a
 * fixed offset.
 */
#include "dsp.h"
#include "instruments.h"

#include <algorithm>
#include <cmath>

namespace music {

namespace {

// Band-passed noise whose centre and level follow `shape` of the progress x in [0, 1].
template <typename Shape>
void noiseSweep(Track& out, double start, double end, double gain, double fromHz, double toHz, Shape shape) {
    const long first = frameAt(start);
    const int length = static_cast<int>((end - start) * kSampleRate);
    // Separate seeds give the two sides unrelated noise, which sounds wide; one shared seed would
    // pull it towards the centre.
    Noise left(static_cast<uint32_t>(first) + 11u), right(static_cast<uint32_t>(first) + 12u);
    Svf filterLeft, filterRight;
    for (int i = 0; i < length; ++i) {
        const double x = static_cast<double>(i) / length;
        if (i % 16 == 0) {
            // Interpolates by ratio, so equal times cover equal musical intervals. From 250 to
            // 9000 Hz the midpoint is 250 * 6 = 1500 Hz, not 4625.
            const double hz = fromHz * std::pow(toHz / fromHz, x);
            filterLeft.set(hz, 2.2);
            filterRight.set(hz * 1.07, 2.2);
        }
        const double level = shape(x) * gain;
        out.add(first + i, filterLeft.process(left.next()).band * level,
                filterRight.process(right.next()).band * level);
    }
}

}  // namespace

void riser(Track& out, double start, double end, double gain) {
    noiseSweep(out, start, end, gain, 250.0, 9000.0, [](double x) { return x * x * x; });
    // A rising tone under the noise, two octaves up to the end.
    const long first = frameAt(start);
    const int length = static_cast<int>((end - start) * kSampleRate);
    Saw saw;
    Svf filter;
    filter.set(2500, 0.7);
    for (int i = 0; i < length; ++i) {
        const double x = static_cast<double>(i) / length;
        saw.setFrequency(midiToHz(45.0 + 24.0 * x));
        // The tone grows with the square of progress and the noise with its cube, so the tone
        // comes forward earlier: halfway they stand at 0.25 and 0.125 of their final levels.
        const double v = filter.process(saw.next()).low * x * x * 0.25 * gain;
        out.add(first + i, v, v);
    }
}

void downlifter(Track& out, double start, double end, double gain) {
    noiseSweep(out, start, end, gain, 7000.0, 200.0, [](double x) {
        const double fall = 1.0 - x;
        // The first 2% ramps up from silence to avoid a click, then the level falls as a square
        // and reaches zero at the end.
        return std::min(1.0, x / 0.02) * fall * fall;
    });
}

void impact(Track& out, double time, double gain) {
    const long start = frameAt(time);
    const int length = static_cast<int>(2.5 * kSampleRate);
    Sine boom;
    Noise noise(static_cast<uint32_t>(start) + 13u);
    OnePoleLowpass rumble;
    rumble.set(700);
    for (int i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The pitch drops from 102 Hz towards 32 Hz, passing about 58 Hz after 0.12 s.
        const double body = boom.next(32.0 + 70.0 * std::exp(-t / 0.12)) * std::exp(-t / 0.8);
        const double hiss = rumble.process(noise.next()) * std::exp(-t / 0.25) * 1.5;
        // tanh holds the sum within 1 before the fades, so the hit stays within `gain`. The
        // closing fade is needed because the body still has about 4% of its level at 2.5 s and
        // would end in a click.
        const double v = std::tanh(1.5 * (body + hiss)) * std::min(1.0, t / 0.001) *
                         std::min(1.0, (2.5 - t) / 0.2) * gain;
        out.add(start + i, v, v);
    }
}

void zap(Track& out, double time, double gain, double pan) {
    const long start = frameAt(time);
    const int length = static_cast<int>(0.35 * kSampleRate);
    Sine tone;
    const PanGains g = panGains(pan);
    for (int i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // Falls from 2800 Hz towards 200 Hz, reaching about 1160 Hz after 35 ms, while the level
        // dies away more slowly.
        const double v = tone.next(200.0 + 2600.0 * std::exp(-t / 0.035)) * std::min(1.0, t / 0.001) *
                         std::exp(-t / 0.08) * gain;
        out.add(start + i, v * g.left, v * g.right);
    }
}

}  // namespace music

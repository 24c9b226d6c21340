/*
 * Synthesises pitched notes and chords and adds them to a track, one call per note or chord. The
 * bass, pad, stab and pluck send saws through a low-pass filter that is retuned as the sound goes
 * on; the bell uses two sine phases and no filter. Bass and pad hold for a given length and then
 * release, while the others decay exponentially over a fixed span. Saw phases derive from the
 * start frame, so a repeated render gives the same result.
 */
#include "dsp.h"
#include "instruments.h"

#include <algorithm>
#include <cmath>

namespace music {

namespace {

// Start phases from the start frame, so layered saws never start in step.
double startPhase(long frame, int voice) {
    // Large multipliers spread neighbouring frames and voices over distant seeds. The products may
    // overflow, which for unsigned values simply wraps.
    Noise noise(static_cast<uint32_t>(frame) * 2246822519u + static_cast<uint32_t>(voice) * 3266489917u);
    return 0.5 * (noise.next() + 1.0);
}

// Linear attack, hold until `length`, linear release.
double gate(double t, double attack, double length, double release) {
    double v = std::min(1.0, t / attack);
    // Scales whatever level the attack has reached, so a note shorter than its attack still fades
    // without a jump. `attack` must be above zero, since t starts at 0.
    if (t > length) v *= std::max(0.0, 1.0 - (t - length) / release);
    return v;
}

// Filters are retuned every few samples: the sweeps are slow next to that.
constexpr int kRetune = 16;

}  // namespace

void bass(Track& out, const BassNote& note) {
    const long start = frameAt(note.time);
    const double release = 0.025;
    // The release comes on top of the note's length, so the sound runs 25 ms past it.
    const int length = static_cast<int>((note.length + release) * kSampleRate);
    const double hz = midiToHz(note.note);
    Saw a(startPhase(start, 0)), b(startPhase(start, 1));
    // The two saws sit 0.2% either side of the pitch: at 110 Hz they are 109.78 and 110.22 Hz and
    // beat about 0.44 times a second.
    a.setFrequency(hz * 0.998);
    b.setFrequency(hz * 1.002);
    Sine sub;
    Svf filter;
    for (int i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        if (i % kRetune == 0)
            filter.set(note.cutoff * (1.0 + note.sweep * std::exp(-t / 0.08)), note.resonance);
        const double env = gate(t, 0.003, note.length, release);
        const double body = filter.process(0.5 * (a.next() + b.next())).low;
        // The sine adds weight an octave below. Saturating before the envelope keeps the
        // distortion from changing as the note fades, and bounds the result by the note's gain.
        const double v = std::tanh(1.3 * (body + 0.7 * sub.next(hz / 2))) * env * note.gain;
        out.add(start + i, v, v);
    }
}

void pad(Track& out, const PadChord& chord) {
    const long start = frameAt(chord.time);
    const int length = static_cast<int>((chord.length + chord.release) * kSampleRate);
    // Two saws per side and note, detuned by a few cents in opposite directions.
    const double detune = 0.0045;
    std::vector<Saw> left, right;
    int voice = 0;
    for (int note : chord.notes) {
        const double hz = midiToHz(note);
        // The uneven pair avoids one regular beat, and the right side mirrors it for width. At 440
        // Hz the left gets 438.02 and 440.79 Hz, the right 441.98 and 439.21 Hz.
        for (double d : {-detune, 0.4 * detune}) {
            left.emplace_back(startPhase(start, voice++));
            left.back().setFrequency(hz * (1.0 + d));
            right.emplace_back(startPhase(start, voice++));
            right.back().setFrequency(hz * (1.0 - d));
        }
    }
    // Voices with unrelated phases add in power, so dividing by the root of their number keeps
    // chords of different sizes about equally loud. Five notes make ten saws a side, a divisor of
    // about 3.16.
    const double norm = chord.gain / std::sqrt(static_cast<double>(left.size()));
    Svf filterLeft, filterRight;
    for (int i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        if (i % kRetune == 0) {
            // Read at the time in the show, not within the chord, so one filter sweep carries on
            // across successive chords.
            const double cutoff = chord.cutoff.at(chord.time + t);
            filterLeft.set(cutoff, 0.8);
            filterRight.set(cutoff, 0.8);
        }
        double l = 0, r = 0;
        for (size_t v = 0; v < left.size(); ++v) {
            l += left[v].next();
            r += right[v].next();
        }
        const double env = gate(t, chord.attack, chord.length, chord.release) * norm;
        out.add(start + i, filterLeft.process(l).low * env, filterRight.process(r).low * env);
    }
}

void stab(Track& out, double time, const Chord& notes, double gain, double brightness) {
    const long start = frameAt(time);
    const int length = static_cast<int>(0.9 * kSampleRate);
    std::vector<Saw> left, right;
    int voice = 0;
    for (int note : notes) {
        const double hz = midiToHz(note);
        left.emplace_back(startPhase(start, voice++));
        left.back().setFrequency(hz * 0.996);
        right.emplace_back(startPhase(start, voice++));
        right.back().setFrequency(hz * 1.004);
    }
    const double norm = gain / std::sqrt(static_cast<double>(left.size()));
    Svf filterLeft, filterRight;
    for (int i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        if (i % kRetune == 0) {
            // At brightness 1 the cutoff starts at 6850 Hz and falls towards 350 Hz, which gives
            // the stab its bite.
            const double cutoff = 350.0 + 6500.0 * brightness * std::exp(-t / 0.11);
            filterLeft.set(cutoff, 1.6);
            filterRight.set(cutoff, 1.6);
        }
        double l = 0, r = 0;
        for (size_t v = 0; v < left.size(); ++v) {
            l += left[v].next();
            r += right[v].next();
        }
        // The 2 ms ramp prevents a click at the start; by the cut at 0.9 s the decay is down to
        // about 1.7%.
        const double env = std::min(1.0, t / 0.002) * std::exp(-t / 0.22) * norm;
        out.add(start + i, filterLeft.process(l).low * env, filterRight.process(r).low * env);
    }
}

void pluck(Track& out, double time, int note, double gain, double pan, double brightness) {
    const long start = frameAt(time);
    const int length = static_cast<int>(0.7 * kSampleRate);
    const double hz = midiToHz(note);
    Saw saw(startPhase(start, 0));
    saw.setFrequency(hz);
    Sine octave;
    Svf filter;
    const PanGains g = panGains(pan);
    for (int i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        if (i % kRetune == 0) filter.set(300.0 + 5000.0 * brightness * std::exp(-t / 0.07), 2.0);
        const double source = saw.next() + 0.5 * octave.next(2 * hz);
        // The filter closes faster than the level falls, 0.07 s against 0.18 s, so the pluck turns
        // dull before it fades.
        const double v = filter.process(source).low * std::min(1.0, t / 0.002) * std::exp(-t / 0.18) * gain;
        out.add(start + i, v * g.left, v * g.right);
    }
}

void bell(Track& out, double time, int note, double gain, double pan) {
    // Phase modulation at an inharmonic ratio; the index falls faster than the tone.
    const long start = frameAt(time);
    const int length = static_cast<int>(4.0 * kSampleRate);
    const double hz = midiToHz(note);
    const PanGains g = panGains(pan);
    double carrier = 0, modulator = 0;
    for (int i = 0; i < length; ++i) {
        const double t = static_cast<double>(i) / kSampleRate;
        // The index sets how strong the overtones are. It begins at 2.4 and is near 0.13 after 1.3
        // s, when the level is still 37%, so a bright strike settles into almost a pure sine.
        const double index = 2.4 * std::exp(-t / 0.45);
        const double v = std::sin(2.0 * kPi * carrier + index * std::sin(2.0 * kPi * modulator)) *
                         std::min(1.0, t / 0.002) * std::exp(-t / 1.3) * gain;
        carrier += hz / kSampleRate;
        modulator += 3.5 * hz / kSampleRate;
        // Phases count cycles, so dropping whole ones leaves the sines unchanged and keeps the
        // values small and precise. Each phase wraps by itself, which the 3.5 ratio requires: half
        // a modulator cycle remains when the carrier completes one.
        carrier -= std::floor(carrier);
        modulator -= std::floor(modulator);
        out.add(start + i, v * g.left, v * g.right);
    }
}

}  // namespace music

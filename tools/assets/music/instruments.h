// The track's instruments. Each call renders one note or hit, starting at `time` seconds,
// into a stereo track; noise is seeded from the start frame, so a hit sounds the same every
// time the track is made.
#pragma once

#include "dsp.h"
#include "track.h"

#include <vector>

namespace music {

using Chord = std::vector<int>;  // MIDI notes

// Drums.
void kick(Track& out, double time, double gain);
void clap(Track& out, double time, double gain);
void snare(Track& out, double time, double gain);
// Closed hats decay in about 0.04 s, open ones in 0.2 s and more.
void hat(Track& out, double time, double gain, double decay, double pan);
void ride(Track& out, double time, double gain, double pan);
void crash(Track& out, double time, double gain);

// Tonal voices.
struct BassNote {
    double time, length;
    int note;
    double gain;
    double cutoff;     // Hz, before the filter envelope
    double resonance;  // filter Q
    double sweep;      // how far the filter envelope opens, in multiples of the cutoff
};
void bass(Track& out, const BassNote& note);
// A sustained chord of detuned saws through a low-pass whose cutoff in Hz follows `cutoff`
// over show time.
struct PadChord {
    double time, length;
    Chord notes;
    double gain;
    Envelope cutoff;
    double attack, release;
};
void pad(Track& out, const PadChord& chord);
void stab(Track& out, double time, const Chord& notes, double gain, double brightness);
void pluck(Track& out, double time, int note, double gain, double pan, double brightness);
void bell(Track& out, double time, int note, double gain, double pan);

// Effects sounds.
void riser(Track& out, double start, double end, double gain);
void downlifter(Track& out, double start, double end, double gain);
void impact(Track& out, double time, double gain);
void zap(Track& out, double time, double gain, double pan);

}  // namespace music

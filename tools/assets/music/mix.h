// The track's buses and the patterns the sections are built from. Sections write notes into
// the buses; the arrangement then ducks, reverberates and masters them.
#pragma once

#include "cues.h"
#include "dsp.h"
#include "instruments.h"
#include "track.h"

#include <functional>
#include <vector>

namespace music {

struct Mix {
    explicit Mix(size_t frames)
        : drums(frames), snares(frames), bass(frames), pads(frames), leads(frames), effects(frames) {}

    Track drums;    // kick, hats, ride: dry
    Track snares;   // claps and snares: into the reverb
    Track bass;     // ducked by the kick, dry
    Track pads;     // ducked by the kick, into the reverb
    Track leads;    // stabs, plucks, bells: into the reverb and the echo
    Track effects;  // risers, crashes, impacts
    // Moments the sustained parts duck: every kick, and the pulse of the kickless stretch.
    std::vector<double> duckTriggers;

    void kickAt(double time, double gain) {
        kick(drums, time, gain);
        duckTriggers.push_back(time);
    }
};

// A sixteenth-note grid whose step 0 is a downbeat at `origin`; steps before it are negative.
struct Grid {
    double origin;

    double at(long step) const { return origin + step * kBeat / 4.0; }
    // The first step at or after `time`.
    long firstStepFrom(double time) const;
    // Calls `f(step, time)` for every step with start <= time < end.
    void forSteps(double start, double end, const std::function<void(long, double)>& f) const;
};

long floorDiv(long a, long b);
long floorMod(long a, long b);

// The chord progression, two bars a chord: Am9, Fmaj9, Dm9, Em7.
struct Harmony {
    int root;     // bass note
    Chord chord;  // pad voicing
};
const Harmony& harmonyAt(long step);

// Patterns over [start, end) of a grid.
void fourOnTheFloor(Mix& mix, const Grid& grid, double start, double end, double gain);
void offbeatHats(Mix& mix, const Grid& grid, double start, double end, double gain);
void sixteenthHats(Mix& mix, const Grid& grid, double start, double end, double gain);
void backbeatClaps(Mix& mix, const Grid& grid, double start, double end, double gain);
void rides(Mix& mix, const Grid& grid, double start, double end, double gain);
void rollingBass(Mix& mix, const Grid& grid, double start, double end, double gain, const Envelope& cutoff);
void acidBass(Mix& mix, const Grid& grid, double start, double end, double gain, const Envelope& cutoff);
// One chord per `barsPerChord` bars, its filter following `cutoff`.
void padChords(Mix& mix, const Grid& grid, double start, double end, double gain, const Envelope& cutoff,
               int barsPerChord, double attack, double release);
void arpeggio(Mix& mix, const Grid& grid, double start, double end, const Envelope& gain, double brightness);
// Snare hits speeding up from eighths to thirty-seconds and growing louder up to `end`.
void snareRoll(Mix& mix, const Grid& grid, double start, double end, double gain);
// A hit that marks a moment of the show: crash and impact, with a chord stab on top.
void landmark(Mix& mix, double time, const Chord& chord, double gain);

}  // namespace music

/*
 * Turns positions on a sixteenth-note grid into notes and hits in the mix's buses. The rhythmic
 * patterns walk a time span with forSteps and choose steps by their remainder within a beat or
 * bar, while pads move from chord to chord. Harmony is looked up from the same step number, so
 * bass, pads and arpeggio change chord together as long as they share a grid origin. Kicks go
 * through the mix's kickAt, which also records the moment for ducking.
 */
#include "mix.h"

#include <algorithm>
#include <cmath>

namespace music {

// Rounds down where plain division rounds towards zero: floorDiv(-1, 32) is (-1 - 31) / 32 = -1,
// not 0. This keeps bars before the origin as long as those after it.
long floorDiv(long a, long b) { return (a - floorMod(a, b)) / b; }
// The % operator keeps the sign of `a`, so the second step lifts it into 0..b-1: for -3 and 4 it
// goes -3, 1, 1. `b` must be positive.
long floorMod(long a, long b) { return ((a % b) + b) % b; }

long Grid::firstStepFrom(double time) const {
    // The tiny subtraction absorbs rounding: a time meant to be step 8 that computes as
    // 8.0000000001 still gives 8 instead of skipping to 9.
    return static_cast<long>(std::ceil((time - origin) / (kBeat / 4.0) - 1e-9));
}

void Grid::forSteps(double start, double end, const std::function<void(long, double)>& f) const {
    // Each time is computed afresh from the step number, so rounding errors don't add up over a
    // long section. The end is exclusive, so two patterns meeting on a step don't both play it.
    for (long s = firstStepFrom(start); at(s) < end; ++s) f(s, at(s));
}

const Harmony& harmonyAt(long step) {
    static const std::vector<Harmony> progression = {
        {45, {57, 60, 64, 67, 71}},  // Am9
        {41, {53, 57, 60, 64, 67}},  // Fmaj9
        {38, {50, 53, 57, 60, 64}},  // Dm9
        {40, {52, 55, 59, 62, 67}},  // Em7
    };
    // A chord lasts 32 steps. Step 70 gives 70 / 32 = 2, Dm9; step -1 gives -1, which wraps to 3,
    // so a lead-in before the downbeat plays Em7.
    return progression[floorMod(floorDiv(step, 32), 4)];
}

void fourOnTheFloor(Mix& mix, const Grid& grid, double start, double end, double gain) {
    grid.forSteps(start, end, [&](long s, double t) {
        if (floorMod(s, 4) == 0) mix.kickAt(t, gain);
    });
}

void offbeatHats(Mix& mix, const Grid& grid, double start, double end, double gain) {
    grid.forSteps(start, end, [&](long s, double t) {
        if (floorMod(s, 4) == 2) hat(mix.drums, t, gain, 0.16, 0.15);
    });
}

void sixteenthHats(Mix& mix, const Grid& grid, double start, double end, double gain) {
    static const double accents[4] = {0.55, 0.35, 0.8, 0.4};
    grid.forSteps(start, end, [&](long s, double t) {
        const long position = floorMod(s, 4);
        if (position == 2) return;  // the open hat's place
        hat(mix.drums, t, gain * accents[position], 0.035, position == 1 ? -0.35 : 0.3);
    });
}

void backbeatClaps(Mix& mix, const Grid& grid, double start, double end, double gain) {
    grid.forSteps(start, end, [&](long s, double t) {
        const long position = floorMod(s, 16);
        if (position == 4 || position == 12) clap(mix.snares, t, gain);
    });
}

void rides(Mix& mix, const Grid& grid, double start, double end, double gain) {
    grid.forSteps(start, end, [&](long s, double t) {
        // Plays on eighths, with those between the beats at full gain and those on the beat at 0.6
        // of it.
        if (floorMod(s, 2) == 0) ride(mix.drums, t, gain * (floorMod(s, 4) == 2 ? 1.0 : 0.6), -0.4);
    });
}

void rollingBass(Mix& mix, const Grid& grid, double start, double end, double gain, const Envelope& cutoff) {
    // Off the kick: the three sixteenths after each beat, the last of every bar up an octave.
    static const double velocity[4] = {0.0, 0.75, 1.0, 0.8};
    grid.forSteps(start, end, [&](long s, double t) {
        const long position = floorMod(s, 4);
        if (position == 0) return;
        const int octave = (floorMod(s, 16) == 15) ? 12 : 0;
        // The cutoff is read once, at the note's start; movement within the note comes from the
        // filter sweep in bass.
        bass(mix.bass, BassNote{t, kBeat / 4.0 * 0.8, harmonyAt(s).root + octave, gain * velocity[position],
                                cutoff.at(t), 1.4, 2.5});
    });
}

void acidBass(Mix& mix, const Grid& grid, double start, double end, double gain, const Envelope& cutoff) {
    // Semitones above the root per sixteenth of a bar; rests where the kick lands on odd beats.
    static const int line[16] = {-99, 0, 12, 0, -99, 0, 10, 0, 0, 3, 12, 0, -99, 7, 12, 3};
    static const bool accent[16] = {false, false, true, false, false, false, true, false,
                                    false, false, true, false, false, true, false, true};
    grid.forSteps(start, end, [&](long s, double t) {
        const int interval = line[floorMod(s, 16)];
        // The -99 entries are rests. The test leaves intervals down to a full octave below the
        // root usable.
        if (interval < -12) return;
        const bool strong = accent[floorMod(s, 16)];
        // An accent changes length, level, resonance and sweep together. Over a root of 45, step 2
        // is an accented 57 held for 0.9 of a sixteenth.
        bass(mix.bass, BassNote{t, kBeat / 4.0 * (strong ? 0.9 : 0.6), harmonyAt(s).root + interval,
                                gain * (strong ? 1.0 : 0.7), cutoff.at(t), strong ? 5.0 : 3.0, strong ? 5.0 : 2.5});
    });
}

void padChords(Mix& mix, const Grid& grid, double start, double end, double gain, const Envelope& cutoff,
               int barsPerChord, double attack, double release) {
    // The first chord starts right at `start`, on the grid or not; the others on their bars.
    const long stepsPerChord = 16L * barsPerChord;
    long s = grid.firstStepFrom(start);
    for (double t = start; t < end;) {
        // Moves to the next chord boundary, strictly after `s`. With two bars a chord, 5 gives 32
        // and -40 gives -40 - 24 + 32 = -32. A start just short of step 32 has s = 32 and so runs
        // on to 64, leaving no sliver of a chord.
        const long next = s - floorMod(s, stepsPerChord) + stepsPerChord;
        const double chordEnd = std::min(end, grid.at(next));
        // The harmony is fixed at the chord's start, so four-bar chords on steps 0, 64 and 128
        // play Am9, Dm9, Am9 and pass over the two between. The release sounds beyond `chordEnd`,
        // overlapping the next chord's attack.
        pad(mix.pads, PadChord{t, chordEnd - t, harmonyAt(s).chord, gain, cutoff, attack, release});
        s = next;
        t = grid.at(next);
    }
}

void arpeggio(Mix& mix, const Grid& grid, double start, double end, const Envelope& gain, double brightness) {
    // Up and down the chord an octave higher, one note a sixteenth, echoed by the delay.
    static const int order[8] = {0, 2, 4, 1, 3, 2, 4, 1};
    grid.forSteps(start, end, [&](long s, double t) {
        const Chord& chord = harmonyAt(s).chord;
        const long index = floorMod(s, 8);
        // The order reaches index 4, the top of a five-note chord; the remainder keeps shorter
        // chords in range.
        const int note = chord[order[index] % chord.size()] + 12;
        pluck(mix.leads, t, note, gain.at(t) * (floorMod(s, 4) == 0 ? 1.0 : 0.7), index % 2 ? 0.45 : -0.45,
              brightness);
    });
}

void snareRoll(Mix& mix, const Grid& grid, double start, double end, double gain) {
    grid.forSteps(start, end, [&](long s, double t) {
        const double x = (t - start) / (end - start);
        // Eighths in the first half, sixteenths in the second; the extra hit below, half a step
        // later, makes thirty-seconds in the last quarter. The level grows with the square of
        // progress: 0.25 of the gain at the start, about 0.44 halfway.
        const long every = x < 0.5 ? 2 : 1;
        if (floorMod(s, every) != 0) return;
        const double level = gain * (0.25 + 0.75 * x * x);
        snare(mix.snares, t, level);
        if (x >= 0.75) snare(mix.snares, t + kBeat / 8.0, level * 0.8);
    });
}

void landmark(Mix& mix, double time, const Chord& chord, double gain) {
    crash(mix.effects, time, gain);
    impact(mix.effects, time, gain * 0.8);
    Chord high;
    for (int note : chord) high.push_back(note + 12);
    stab(mix.leads, time, high, gain * 0.6, 0.9);
}

}  // namespace music

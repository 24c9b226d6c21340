// From the drop after the breakdown to the end of the track.
#include "sections.h"

#include <cmath>

namespace music {

void secondGroove(Mix& mix) {
    const double start = cue::kSecondPart, end = cue::kLift;
    const Grid grid{start};
    const double fill = grid.at(24 * 16);  // two bars of roll before the lift
    landmark(mix, start, harmonyAt(0).chord, 0.9);
    fourOnTheFloor(mix, grid, start, fill, 0.85);
    offbeatHats(mix, grid, start, end, 0.3);
    sixteenthHats(mix, grid, start, fill, 0.25);
    backbeatClaps(mix, grid, start, fill, 0.6);
    rides(mix, grid, 150.0, fill, 0.2);
    // The acid line's filter breathes over eight bars.
    std::vector<std::pair<double, double>> cutoff;
    for (long s = 0; grid.at(s) < end + 20; s += 64)
        cutoff.push_back({grid.at(s), (s / 64) % 2 == 0 ? 450.0 : 1500.0 + 100.0 * (s / 128)});
    acidBass(mix, grid, start, fill, 0.55, Envelope{cutoff});
    padChords(mix, grid, start, end, 0.28, Envelope{{{start, 1200}, {end, 2200}}}, 2, 0.4, 1.5);
    for (double t : cue::kShortCloseUps) {
        crash(mix.effects, t, 0.45);
        zap(mix.leads, t, 0.3, 0.0);
    }
    riser(mix.effects, end - 6.0, end, 0.6);
    snareRoll(mix, grid, fill, end, 0.75);
}

void lift(Mix& mix) {
    const double start = cue::kLift, end = cue::kSoftBodies;
    const Grid grid{start};
    landmark(mix, start, harmonyAt(0).chord, 1.0);
    fourOnTheFloor(mix, grid, start, end, 1.0);
    offbeatHats(mix, grid, start, end, 0.4);
    sixteenthHats(mix, grid, start, end - 4.0, 0.35);
    backbeatClaps(mix, grid, start, end - 2.0, 0.75);
    rides(mix, grid, start, cue::kGreetingsEnd, 0.3);
    rollingBass(mix, grid, start, end, 0.85, Envelope{{{start, 900}, {cue::kGreetingsEnd, 1400}, {end, 450}}});
    padChords(mix, grid, start, end, 0.4, Envelope{{{start, 2500}, {cue::kGreetingsEnd, 3500}, {end, 1200}}}, 2,
              0.4, 1.5);
    arpeggio(mix, grid, start, cue::kGreetingsEnd, Envelope{{{start, 0.18}, {cue::kGreetings.front(), 0.28}}}, 0.8);
    // Every greeting lands with a chord stab an octave up, a zap and a splash.
    for (size_t i = 0; i < cue::kGreetings.size(); ++i) {
        const double t = cue::kGreetings[i];
        Chord high;
        for (int note : harmonyAt(grid.firstStepFrom(t)).chord) high.push_back(note + 12);
        stab(mix.leads, t, high, 0.5, 1.0);
        zap(mix.leads, t, 0.22, i % 2 ? 0.5 : -0.5);
        hat(mix.effects, t, 0.6, 0.35, 0.0);
    }
    crash(mix.effects, cue::kGreetings.front(), 0.6);
    impact(mix.effects, cue::kGreetings.front(), 0.6);
    downlifter(mix.effects, end - 4.0, end, 0.5);
}

void softPulse(Mix& mix) {
    const double start = cue::kSoftBodies, end = cue::kFinalStretch;
    const Grid grid{start};
    // No kick: the pads still pulse on every beat, as if one pushed them aside.
    grid.forSteps(start, end, [&](long s, double t) {
        if (floorMod(s, 4) == 0) mix.duckTriggers.push_back(t);
    });
    padChords(mix, grid, start, end, 0.5,
              Envelope{{{start, 900}, {cue::kClosingSlide, 2200}, {cue::kFieldBetweenBodies, 1200}, {end, 2600}}}, 2,
              0.8, 2.0);
    grid.forSteps(start, end, [&](long s, double t) {
        if (floorMod(s, 4) == 0)
            bass(mix.bass, BassNote{t, kBeat * 0.5, harmonyAt(s).root - 12, 0.5, 160, 1.0, 1.5});
    });
    sixteenthHats(mix, grid, start + 4.0 * kBeat, cue::kFieldBetweenBodies, 0.12);
    // A bell on each bar, walking through the chord.
    grid.forSteps(start, end, [&](long s, double t) {
        if (floorMod(s, 16) != 0) return;
        const Chord& chord = harmonyAt(s).chord;
        bell(mix.leads, t, chord[floorDiv(s, 16) % static_cast<long>(chord.size())] + 12, 0.16,
             floorMod(floorDiv(s, 16), 2) ? 0.4 : -0.4);
    });
    // The closing slide: the whole chord rung at once.
    const Chord& closing = harmonyAt(grid.firstStepFrom(cue::kClosingSlide)).chord;
    for (size_t i = 0; i < closing.size(); ++i)
        bell(mix.leads, cue::kClosingSlide + 0.03 * i, closing[i] + 12, 0.12, -0.6 + 0.3 * i);
    crash(mix.effects, cue::kClosingSlide, 0.3);
    // The field's short return between the two soft-body windows gets its kick back.
    grid.forSteps(cue::kFieldBetweenBodies, cue::kSecondSoftBodies, [&](long s, double t) {
        if (floorMod(s, 4) == 0) mix.kickAt(t, 0.5);
    });
    riser(mix.effects, cue::kSecondSoftBodies + 0.5, end, 0.55);
}

void finalStretch(Mix& mix) {
    const double start = cue::kFinalStretch, end = kTrackSeconds;
    const Grid grid{start};
    const double lastKick = grid.at(46 * 16);
    landmark(mix, start, harmonyAt(0).chord, 1.0);
    // Everything plays, then the parts leave one by one before the fade.
    fourOnTheFloor(mix, grid, start, lastKick, 1.0);
    offbeatHats(mix, grid, start, cue::kFadeOut, 0.38);
    sixteenthHats(mix, grid, start, 354.0, 0.33);
    backbeatClaps(mix, grid, start, 347.0, 0.75);
    rides(mix, grid, 286.0, 340.0, 0.28);
    rollingBass(mix, grid, start, 354.0, 0.85, Envelope{{{start, 700}, {320, 1300}, {354, 900}}});
    padChords(mix, grid, start, end, 0.4, Envelope{{{start, 2000}, {340, 3200}, {end, 800}}}, 2, 0.5, 3.0);
    arpeggio(mix, grid, 299.0, 340.0, Envelope{{{299, 0.0}, {303, 0.25}, {336, 0.25}, {340, 0.0}}}, 0.7);
    // The closing mark reappears in the field: bells and a splash each time.
    for (double t : cue::kFinalImprints) {
        const Chord& chord = harmonyAt(grid.firstStepFrom(t)).chord;
        for (size_t i = 0; i < chord.size(); i += 2) bell(mix.leads, t + 0.02 * i, chord[i] + 12, 0.14, -0.5 + 0.25 * i);
        crash(mix.effects, t, 0.4);
    }
}

}  // namespace music

// From the intro to the end of the breakdown.
#include "sections.h"

namespace music {

void intro(Mix& mix) {
    // The intro counts towards the groove's first downbeat at the last speed jump.
    const Grid grid{cue::kSpeedJumps.back()};
    const double end = cue::kIntroSlidesEnd;
    padChords(mix, grid, 0.0, end, 0.28, Envelope{{{0, 300}, {cue::kIntroSlidesFadeOut, 1500}, {end, 2600}}}, 4,
              5.0, 3.0);
    arpeggio(mix, grid, 9.0, 39.0, Envelope{{{9, 0.0}, {20, 0.07}, {cue::kIntroSlidesFadeOut, 0.14}, {39, 0.0}}},
             0.35);
    // A soft pulse comes in while the slides are readable and stops when they fade.
    grid.forSteps(21.5, 36.0, [&](long s, double t) {
        if (floorMod(s, 4) == 0) mix.kickAt(t, 0.1 + 0.2 * (t - 21.5) / 14.5);
    });
    grid.forSteps(27.0, 39.0, [&](long s, double t) {
        if (floorMod(s, 4) == 2) hat(mix.drums, t, 0.16 * (t - 27.0) / 12.0, 0.1, 0.2);
    });
    riser(mix.effects, end - 4.0, cue::kSpeedJumps.front(), 0.5);
}

void speedJumps(Mix& mix) {
    // F, G, E, Am: a cadence whose last chord is the groove's first downbeat.
    const Chord chords[4] = {{53, 57, 60, 64}, {55, 59, 62, 67}, {52, 56, 59, 64}, {57, 60, 64, 69}};
    for (size_t i = 0; i < cue::kSpeedJumps.size(); ++i) {
        const double t = cue::kSpeedJumps[i], gain = 0.6 + 0.13 * i;
        crash(mix.effects, t, 0.7 * gain);
        impact(mix.effects, t, gain);
        stab(mix.leads, t, chords[i], 0.8 * gain, 0.6 + 0.1 * i);
        if (i + 1 < cue::kSpeedJumps.size()) kick(mix.drums, t, gain);
    }
}

void firstGroove(Mix& mix) {
    const double start = cue::kSpeedJumps.back(), end = cue::kBreakdown;
    const Grid grid{start};
    const double fill = grid.at(29 * 16);  // the last bar before the breakdown
    fourOnTheFloor(mix, grid, start, fill, 1.0);
    mix.kickAt(fill, 1.0);
    offbeatHats(mix, grid, start, end, 0.35);
    sixteenthHats(mix, grid, cue::kCloseUp, fill, 0.3);
    backbeatClaps(mix, grid, cue::kTurnAndZoom, fill, 0.7);
    rides(mix, grid, cue::kTitle, fill, 0.25);
    rollingBass(mix, grid, start, fill, 0.8, Envelope{{{start, 260}, {cue::kTitle, 600}, {fill, 1100}}});
    padChords(mix, grid, start, end, 0.35, Envelope{{{start, 900}, {cue::kTitle, 1800}, {end, 2600}}}, 2, 0.4, 1.5);
    crash(mix.effects, cue::kCloseUp, 0.35);
    crash(mix.effects, cue::kTurnAndZoom, 0.45);
    landmark(mix, cue::kTitle, harmonyAt(grid.firstStepFrom(cue::kTitle)).chord, 0.8);
    riser(mix.effects, end - 6.0, end, 0.5);
    snareRoll(mix, grid, fill, end, 0.7);
}

Envelope breakdownSwell() {
    // Two slow swells from near silence to full level: the smooth-life field speeds up and
    // slows down with them. Then a rise into the drop.
    const double a = cue::kBreakdown, b = cue::kSecondPart;
    return Envelope{{{a, 0}, {a + 0.5, -6}, {a + 2.0, -26}, {a + 5.5, 0}, {a + 7.0, 0}, {a + 11.0, -26},
                     {a + 14.5, 0}, {a + 16.0, 0}, {b - 2.0, -22}, {b - 0.05, -6}, {b, 0}}};
}

void breakdown(Mix& mix) {
    const double start = cue::kBreakdown, end = cue::kSecondPart;
    const Grid grid{start};
    crash(mix.effects, start, 0.6);
    impact(mix.effects, start, 0.7);
    const Envelope cutoff{{{start, 600}, {start + 6, 3800}, {start + 11, 700}, {start + 15, 4000}, {end, 900}}};
    padChords(mix, grid, start, end, 0.75, cutoff, 4, 1.5, 2.0);
    // Long bass notes under the pads, one a chord.
    for (long s = 0; grid.at(s) < end; s += 64) {
        const double t = grid.at(s);
        bass(mix.bass, BassNote{t, std::min(end, grid.at(s + 64)) - t, harmonyAt(s).root - 12, 0.6, 220, 1.0, 0.5});
    }
    arpeggio(mix, grid, start, end, Envelope{{{start, 0.3}}}, 0.5);
    riser(mix.effects, end - 4.0, end, 0.6);
    snareRoll(mix, grid, end - 2.0, end, 0.6);
}

}  // namespace music

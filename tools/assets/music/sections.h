// The track's sections, in show order. Each writes its notes into the mix; together they
// cover the whole track.
#pragma once

#include "mix.h"

namespace music {

void intro(Mix& mix);            // 0 to 45 s: pads and a soft pulse under the slides, a riser into the hits
void speedJumps(Mix& mix);       // 45 to 48 s: four hits
void firstGroove(Mix& mix);      // 48 to 110 s
void breakdown(Mix& mix);        // 110 to 131.5 s: no drums, loudness swelling twice
void secondGroove(Mix& mix);     // 131.5 to 185 s: acid bass
void lift(Mix& mix);             // 185 to 242.5 s: fullest part, accents on the greetings
void softPulse(Mix& mix);        // 242.5 to 275 s: no kick, pulsing pads, bells
void finalStretch(Mix& mix);     // 275 s to the end: full groove thinning out, then the fade

// Gain in dB of the sustained parts over the breakdown, 0 elsewhere.
Envelope breakdownSwell();

}  // namespace music

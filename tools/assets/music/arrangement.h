// The whole track: every section rendered, ducked, reverberated, mastered.
#pragma once

#include "track.h"

namespace music {

// Peak level of the finished track, kept under full scale so that the encoder's small
// overshoots cannot clip.
constexpr double kPeakCeiling = 0.84;

Track renderTrack();

}  // namespace music

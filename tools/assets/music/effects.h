// Effects on whole tracks: reverb and echo sends, level automation, the kick's ducking of the
// sustained parts, and the master's limiter.
#pragma once

#include "dsp.h"
#include "track.h"

#include <vector>

namespace music {

// Adds the reverberated `send` (wet only) to `out`.
void addReverb(const Track& send, Track& out, double roomSize, double damping, double gain);
// Adds echoes of `send`, alternating left and right, to `out`.
void addPingPongEcho(const Track& send, Track& out, double delaySeconds, double feedback, double gain);

// Multiplies the track by the gain in decibels that `db` gives at each moment.
void applyGainDb(Track& track, const Envelope& db);

// A gain curve that dips by `depth` (0..1) at each trigger and recovers in about `recovery`
// seconds, as if the kick pushed the sustained parts aside.
std::vector<float> duckingCurve(size_t frames, const std::vector<double>& triggers, double depth,
                                double recovery);
void applyCurve(Track& track, const std::vector<float>& curve);

// Removes rumble below `hz`.
void highpass(Track& track, double hz);

// Keeps every sample within `ceiling` by a gain that reaches each peak `lookahead` seconds in
// advance and lets go over `release` seconds.
void limit(Track& track, double ceiling, double lookahead, double release);

double peak(const Track& track);

}  // namespace music

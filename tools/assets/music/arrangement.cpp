/*
 * Renders the track in one pass over a set of buses. The section functions fill the Mix, the
 * melodic buses are then swelled and ducked, reverb and echo are added, and everything is summed
 * into the drum bus, which is filtered, faded, levelled and limited. The order matters, since
 * later steps work on the levels earlier ones leave.
 */
#include "arrangement.h"

#include "effects.h"
#include "sections.h"

#include <cmath>

namespace music {

namespace {

// Averages the power of both channels before the root. The range must hold at least one frame, as
// the sum is divided by its length.
double rms(const Track& track, double from, double to) {
    double sum = 0;
    const long first = frameAt(from), last = frameAt(to);
    for (long i = first; i < last; ++i) sum += 0.5 * (track.left[i] * track.left[i] + track.right[i] * track.right[i]);
    return std::sqrt(sum / static_cast<double>(last - first));
}

}  // namespace

Track renderTrack() {
    const size_t frames = static_cast<size_t>(kTrackSeconds * kSampleRate);
    Mix mix(frames);
    intro(mix);
    speedJumps(mix);
    firstGroove(mix);
    breakdown(mix);
    secondGroove(mix);
    lift(mix);
    softPulse(mix);
    finalStretch(mix);

    // Done before the sends are taken, so reverb and echo follow the swell and the ducking.
    const Envelope swell = breakdownSwell();
    applyGainDb(mix.pads, swell);
    applyGainDb(mix.bass, swell);
    applyGainDb(mix.leads, swell);
    applyCurve(mix.pads, duckingCurve(frames, mix.duckTriggers, 0.55, 0.12));
    applyCurve(mix.bass, duckingCurve(frames, mix.duckTriggers, 0.7, 0.05));

    // The drum bus becomes the master.
    Track& master = mix.drums;
    {
        Track send(frames);
        send.mixIn(mix.snares, 0.5);
        send.mixIn(mix.pads, 0.35);
        send.mixIn(mix.leads, 0.6);
        send.mixIn(mix.effects, 0.25);
        addReverb(send, master, 0.8, 0.45, 1.0);
    }
    addPingPongEcho(mix.leads, master, 0.75 * kBeat, 0.42, 0.35);
    for (const Track* bus : {&mix.snares, &mix.bass, &mix.pads, &mix.leads, &mix.effects}) master.mixIn(*bus, 1.0);
    highpass(master, 24.0);
    applyGainDb(master, Envelope{{{cue::kFadeOut, 0}, {kTrackSeconds - 0.5, -60}}});

    // Loudness set on the fullest part, the few peaks above the ceiling limited.
    const double loudness = rms(master, cue::kLift, cue::kSoftBodies);
    // -11 dB is a gain of about 0.282, so a measured 0.141 doubles the track. Limiting has to
    // follow, because its ceiling is an absolute level.
    master.scale(dbToGain(-11.0) / loudness);
    limit(master, kPeakCeiling, 0.003, 0.08);
    return master;
}

}  // namespace music

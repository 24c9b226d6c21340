/*
 * Processes whole tracks in place or mixes an effect of one track into another. Reverb and echo
 * read a send and add only the wet signal, leaving the dry mix to the caller. The gain, curve,
 * filter and limiter functions overwrite their track. Filter and delay state starts empty in each
 * call, so a track has to be processed in one go rather than in pieces.
 */
#include "effects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <deque>

namespace music {

namespace {

// One Freeverb comb: a delay line with a damped feedback path.
class Comb {
public:
    explicit Comb(size_t length) : buffer(length, 0.0f) {}
    // Reads the oldest sample before overwriting it, so the output lags by exactly the buffer
    // length. The feedback has to stay below 1 or the tail would grow.
    float process(float x, float feedback, float damping) {
        float y = buffer[index];
        // A one-pole low pass inside the loop: each round trip loses more treble, so the tail
        // darkens as it fades.
        store = y * (1.0f - damping) + store * damping;
        buffer[index] = x + store * feedback;
        if (++index == buffer.size()) index = 0;
        return y;
    }

private:
    std::vector<float> buffer;
    size_t index = 0;
    float store = 0;
};

// Feeds back half of the delayed signal and subtracts the input, which thickens the echoes of the
// combs without a strong tone colour of its own.
class Allpass {
public:
    explicit Allpass(size_t length) : buffer(length, 0.0f) {}
    float process(float x) {
        float delayed = buffer[index];
        buffer[index] = x + delayed * 0.5f;
        if (++index == buffer.size()) index = 0;
        return delayed - x;
    }

private:
    std::vector<float> buffer;
    size_t index = 0;
};

// Eight combs in parallel, four allpasses in series; the right side's lines are a little
// longer, which makes the tail wide.
class ReverbChannel {
public:
    explicit ReverbChannel(size_t spread) {
        for (size_t length : {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617}) combs.emplace_back(length + spread);
        for (size_t length : {556, 441, 341, 225}) allpasses.emplace_back(length + spread);
    }
    float process(float x, float feedback, float damping) {
        float sum = 0;
        for (Comb& comb : combs) sum += comb.process(x, feedback, damping);
        for (Allpass& allpass : allpasses) sum = allpass.process(sum);
        return sum;
    }

private:
    std::vector<Comb> combs;
    std::vector<Allpass> allpasses;
};

}  // namespace

void addReverb(const Track& send, Track& out, double roomSize, double damping, double gain) {
    ReverbChannel left(0), right(23);
    // A room size of 0.8 gives a feedback of 0.924, and 1.0 gives 0.98, still below 1.
    const float feedback = static_cast<float>(0.7 + 0.28 * roomSize);
    const float damp = static_cast<float>(0.4 * damping);
    // Eight combs with high feedback add up to a large gain, so the input is scaled down first.
    const float input = 0.015f;
    const float g = static_cast<float>(gain);
    for (size_t i = 0; i < send.frames() && i < out.frames(); ++i) {
        const float mono = (send.left[i] + send.right[i]) * input;
        out.left[i] += g * left.process(mono, feedback, damp);
        out.right[i] += g * right.process(mono, feedback, damp);
    }
}

void addPingPongEcho(const Track& send, Track& out, double delaySeconds, double feedback, double gain) {
    // The delay is also the length of both ring buffers, so it must come to at least one frame.
    // Three quarters of a beat at 116 beats per minute is 17107 frames.
    const size_t delay = static_cast<size_t>(delaySeconds * kSampleRate);
    std::vector<float> left(delay, 0.0f), right(delay, 0.0f);
    OnePoleLowpass toneLeft, toneRight;
    toneLeft.set(3500);
    toneRight.set(3500);
    size_t index = 0;
    for (size_t i = 0; i < send.frames() && i < out.frames(); ++i) {
        // Both echoes are read before either line is written, because each line is fed from the
        // other's old value. With feedback 0.42 and gain 0.35 the repeats come at about 0.35 left,
        // 0.147 right and 0.062 left, before the low pass dulls them.
        const float echoLeft = left[index], echoRight = right[index];
        // The input enters on the left; each pass crosses to the other side.
        const double mono = 0.5 * (send.left[i] + send.right[i]);
        left[index] = static_cast<float>(toneLeft.process(mono + feedback * echoRight));
        right[index] = static_cast<float>(toneRight.process(feedback * echoLeft));
        if (++index == delay) index = 0;
        out.left[i] += static_cast<float>(gain * echoLeft);
        out.right[i] += static_cast<float>(gain * echoRight);
    }
}

void applyGainDb(Track& track, const Envelope& db) {
    for (size_t i = 0; i < track.frames(); ++i) {
        // Interpolation happens in decibels, so a straight line in the envelope is an even fade to
        // the ear: halfway to -60 dB the gain is about 0.032. Times only rise here, which suits
        // the envelope's remembered segment.
        const float g = static_cast<float>(dbToGain(db.at(static_cast<double>(i) / kSampleRate)));
        track.left[i] *= g;
        track.right[i] *= g;
    }
}

// Builds one gain per frame: 1 away from triggers, 1 - depth at a trigger. With depth 0.7 and
// recovery 0.05 the gain is 0.3 on the trigger and about 0.74 after 50 ms.
std::vector<float> duckingCurve(size_t frames, const std::vector<double>& triggers, double depth,
                                double recovery) {
    std::vector<float> curve(frames, 1.0f);
    // After four recovery times under 2% of the dip is left, so the curve can stop there.
    const long span = static_cast<long>(4.0 * recovery * kSampleRate);
    const long dip = static_cast<long>(0.004 * kSampleRate);  // quick but click-free dip
    for (double time : triggers) {
        // Starts 176 frames early so that the lowest gain falls exactly on the trigger.
        const long start = frameAt(time) - dip;
        for (long i = 0; i < span + dip; ++i) {
            const long frame = start + i;
            // Dips may reach past either end of the track; those frames are skipped.
            if (frame < 0 || static_cast<size_t>(frame) >= frames) continue;
            const double t = static_cast<double>(i - dip) / kSampleRate;
            const double amount = (i < dip) ? depth * i / dip : depth * std::exp(-t / recovery);
            // Where dips overlap the deeper one wins; multiplying them would push the level far
            // below the intended depth.
            curve[frame] = std::min(curve[frame], static_cast<float>(1.0 - amount));
        }
    }
    return curve;
}

void applyCurve(Track& track, const std::vector<float>& curve) {
    for (size_t i = 0; i < track.frames() && i < curve.size(); ++i) {
        track.left[i] *= curve[i];
        track.right[i] *= curve[i];
    }
}

void highpass(Track& track, double hz) {
    // One filter per side, since each carries its own state; a Q of 0.707 gives a flat response
    // without a bump at the cutoff.
    Svf left, right;
    left.set(hz, 0.707);
    right.set(hz, 0.707);
    for (size_t i = 0; i < track.frames(); ++i) {
        track.left[i] = static_cast<float>(left.process(track.left[i]).high);
        track.right[i] = static_cast<float>(right.process(track.right[i]).high);
    }
}

void limit(Track& track, double ceiling, double lookahead, double release) {
    const size_t frames = track.frames();
    // At least one frame, so that the window below always keeps the current frame and the ramp
    // never divides by zero.
    const size_t ahead = std::max<size_t>(1, static_cast<size_t>(lookahead * kSampleRate));
    // The gain each frame needs on its own.
    std::vector<float> needed(frames);
    for (size_t i = 0; i < frames; ++i) {
        const double level = std::max(std::fabs(track.left[i]), std::fabs(track.right[i]));
        needed[i] = static_cast<float>(level > ceiling ? ceiling / level : 1.0);
    }
    // The least gain needed anywhere in the next `ahead` frames (a sliding minimum).
    std::vector<float> target(frames);
    std::deque<size_t> window;
    // Walks backwards so the future is already known. The deque holds frame numbers with the
    // smallest gain at the front; an entry is dropped once a nearer frame needs as little or less,
    // or when it leaves the window. Each frame enters and leaves at most once, so the cost does
    // not grow with the look-ahead.
    for (size_t i = frames; i-- > 0;) {
        while (!window.empty() && needed[window.back()] >= needed[i]) window.pop_back();
        window.push_back(i);
        while (window.front() >= i + ahead) window.pop_front();
        target[i] = needed[window.front()];
    }
    // Ramp down linearly over the look-ahead, so the gain is there when the peak arrives; let
    // go exponentially.
    const double releaseStep = 1.0 - std::exp(-1.0 / (release * kSampleRate));
    double gain = 1.0;
    for (size_t i = 0; i < frames; ++i) {
        const double goal = target[i];
        // The step is sized for a fall from 1, so the goal is reached within `ahead` frames from
        // any start. With a ceiling of 0.84, a peak of 1.68 needs 0.5; over 132 frames that is
        // about 0.0038 a frame.
        if (goal < gain)
            gain = std::max(goal, gain - (1.0 - goal) / static_cast<double>(ahead));
        else
            gain += (goal - gain) * releaseStep;
        // A peak near the beginning comes before the ramp has had its full length: one at frame 10
        // gets 11 steps of 132. The clamp holds the ceiling there too.
        gain = std::min(gain, static_cast<double>(needed[i]));
        track.left[i] *= static_cast<float>(gain);
        track.right[i] *= static_cast<float>(gain);
    }
}

// Largest absolute sample of either channel; 0 for an empty track.
double peak(const Track& track) {
    double p = 0;
    for (size_t i = 0; i < track.frames(); ++i)
        p = std::max({p, static_cast<double>(std::fabs(track.left[i])), static_cast<double>(std::fabs(track.right[i]))});
    return p;
}

}  // namespace music

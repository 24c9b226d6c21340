/*
 * Carries a decoded sound from its file into a track, and mixes the playing tracks into one window
 * for the spectrum. A failed decode keeps its reason in the result and is logged only when
 * ofDecodeGaveFrames is asked. For a spectrum, clear comes first, then the adds, then levels,
 * because the adds accumulate in one shared buffer.
 */
#include "ofSoundTrack.h"
#include "ofLog.h"
#include "ofSoundDecoder.h"

ofDecodedTrack ofDecodeTrack(const std::string& resolvedPath) {
    ofDecodedTrack decoded;
    decoded.path = resolvedPath;
    // The returned bool can be dropped: a failure leaves frames empty, which ofDecodeGaveFrames
    // tests.
    ofDecodeMp3(resolvedPath, ofSoundSampleRate, decoded.frames, decoded.failure);
    return decoded;
}

bool ofDecodeGaveFrames(const ofDecodedTrack& decoded) {
    if (!decoded.frames.empty()) return true;
    ofLogUnusableFile("ofSoundPlayer", decoded.path, decoded.failure + "; the player stays silent");
    return false;
}

void ofTakeFrames(ofSoundTrackBase& track, std::vector<float>& frames) {
    track.frames.swap(frames);
    track.frameCount = static_cast<int64_t>(track.frames.size()) / ofSoundChannels;
    track.state = ofSoundTrackBase::State::Idle;
    track.positionAtUpdate = 0;
}

void ofAddTrackFrames(const ofSoundTrackBase& track, int64_t first, int count, float* out) {
    // With first -48 and count 2048, f starts at 0 and writes from out[96], leaving the first 48
    // frames of out as they were.
    const int64_t begin = std::max<int64_t>(first, 0);
    const int64_t end = std::min<int64_t>(first + count, track.frameCount);
    for (int64_t f = begin; f < end; ++f) {
        out[(f - first) * ofSoundChannels] += track.frames[f * ofSoundChannels];
        out[(f - first) * ofSoundChannels + 1] += track.frames[f * ofSoundChannels + 1];
    }
}

int ofSpectrumBandsGiven(int requested) { return std::clamp(requested, 0, ofSpectrumMaxBands); }

void ofTrackSpectrum::clear() {
    std::fill(std::begin(mix_), std::end(mix_), 0.0f);
    sounding_ = false;
}

void ofTrackSpectrum::add(const ofSoundTrackBase& track) {
    if (track.state != ofSoundTrackBase::State::Playing) return;
    ofAddTrackFrames(track, track.positionAtUpdate - ofSpectrumFftSize, ofSpectrumFftSize, mix_);
    sounding_ = true;
}

float* ofTrackSpectrum::levels(int bands) {
    bands = ofSpectrumBandsGiven(bands);
    if (sounding_ && bands > 0) {
        analyzer_.analyse(mix_, ofSoundChannels, bands, levels_);
    } else {
        std::fill(levels_, levels_ + bands, 0.0f);
    }
    // Points into this object, so the next call overwrites the levels.
    return levels_;
}

ofTrackSpectrum& ofTheTrackSpectrum() {
    static ofTrackSpectrum s;
    return s;
}

// Music in a browser page: decoded by libmpg123 compiled to WebAssembly (the desktop's
// samples), played through Web Audio. The page makes the audio context in the click that
// starts the show (browsers start sound only after a gesture). The play position comes from
// the context's output timestamp: the moment of the music being heard now. Where there is no
// context (a capture, a virtual clock) the position follows the layer's clock.
#include "ofSoundPlayer.h"
#include "internal/ofSoundTrack.h"
#include "internal/ofWorkers.h"
#include "ofClock.h"
#include "ofDataPath.h"
#include "ofLog.h"
#include <emscripten.h>
#include <algorithm>
#include <vector>

namespace {
constexpr int sampleRate = ofSoundSampleRate;
}  // namespace

struct ofSoundTrack : ofSoundTrackBase {
    int source = -1;  // the page's Web Audio source, when one plays
};

namespace {
std::vector<ofSoundTrack*>& players() {
    static std::vector<ofSoundTrack*> p;
    return p;
}

// Starts the frames playing in the page's audio context `offsetSeconds` into them; the source's
// number, or -1 where the page has no running context.
EM_JS(int, startInPage, (const float* frames, int frameCount, int rate, double offsetSeconds), {
    const context = Module.audioContext;
    if (!context) return -1;
    const interleaved = HEAPF32.subarray(frames >> 2, (frames >> 2) + frameCount * 2);
    const buffer = context.createBuffer(2, frameCount, rate);
    const left = new Float32Array(frameCount);
    const right = new Float32Array(frameCount);
    for (let i = 0; i < frameCount; ++i) {
        left[i] = interleaved[2 * i];
        right[i] = interleaved[2 * i + 1];
    }
    buffer.copyToChannel(left, 0);
    buffer.copyToChannel(right, 1);
    const source = context.createBufferSource();
    source.buffer = buffer;
    source.connect(context.destination);
    const sources = Module.audioSources || (Module.audioSources = []);
    const started = context.currentTime;
    source.start(started, offsetSeconds);
    sources.push({source: source, contextStart: started - offsetSeconds});
    return sources.length - 1;
});

// Seconds of the source heard by now: the output timestamp's context time is what sounds at
// its performance time; the time since then is added.
EM_JS(double, heardInPage, (int source), {
    const context = Module.audioContext;
    const stamp = context.getOutputTimestamp();
    const now = stamp.contextTime + Math.max(0, performance.now() - stamp.performanceTime) / 1000;
    return now - Module.audioSources[source].contextStart;
});

EM_JS(void, stopInPage, (int source), { Module.audioSources[source].source.stop(); });

int64_t currentPosition(const ofSoundTrack& track) {
    return ofTrackPosition(track, [&track] { return static_cast<int64_t>(heardInPage(track.source) * sampleRate); });
}

bool adoptFrames(ofSoundTrack* track, ofDecodedTrack decoded) {
    const bool loaded = ofDecodeGaveFrames(decoded);
    ofTakeFrames(*track, decoded.frames);
    auto& all = players();
    const auto found = std::find(all.begin(), all.end(), track);
    if (loaded && found == all.end()) all.push_back(track);
    if (!loaded && found != all.end()) all.erase(found);
    return loaded;
}
}  // namespace

ofSoundPlayer::ofSoundPlayer() : track_(new ofSoundTrack) {}

ofSoundPlayer::~ofSoundPlayer() {
    auto& all = players();
    all.erase(std::remove(all.begin(), all.end(), track_), all.end());
    delete track_;
}

bool ofSoundPlayer::load(const std::string& path, bool) { return adoptFrames(track_, ofDecodeTrack(ofToDataPath(path))); }

void ofSoundPlayer::beginLoad(const std::string& path) {
    track_->pending = ofRunOnWorker<ofDecodedTrack>([resolved = ofToDataPath(path)] { return ofDecodeTrack(resolved); });
}

bool ofSoundPlayer::finishLoad() {
    if (!track_->pending.valid()) return isLoaded();
    return adoptFrames(track_, track_->pending.get());
}

bool ofSoundPlayer::isLoaded() const { return track_->frameCount > 0; }

void ofSoundPlayer::play() {
    if (!isLoaded()) return;
    if (track_->source >= 0) stopInPage(track_->source);
    track_->source = ofClockIsVirtual() ? -1 : startInPage(track_->frames.data(), static_cast<int>(track_->frameCount), sampleRate, 0);
    track_->clockDriven = track_->source < 0;
    track_->state = ofSoundTrack::State::Playing;
    track_->positionAtUpdate = 0;
    track_->startSeconds = ofGetElapsedTimed();
}

bool ofSoundPlayer::isPlaying() const {
    return track_->state == ofSoundTrack::State::Playing && currentPosition(*track_) < track_->frameCount;
}

float ofSoundPlayer::getPositionMS() const {
    return static_cast<float>(currentPosition(*track_) * 1000.0 / sampleRate);
}

void ofSoundPlayer::setPositionMS(int ms) {
    if (track_->state != ofSoundTrack::State::Playing) return;
    if (track_->clockDriven) {
        const int64_t shift = currentPosition(*track_) - static_cast<int64_t>(ms) * sampleRate / 1000;
        track_->startSeconds += static_cast<double>(shift) / sampleRate;
        return;
    }
    stopInPage(track_->source);
    track_->source = startInPage(track_->frames.data(), static_cast<int>(track_->frameCount), sampleRate, ms / 1000.0);
}

void ofSoundUpdate() {
    for (ofSoundTrack* track : players()) {
        if (track->state != ofSoundTrack::State::Playing) continue;
        track->positionAtUpdate = currentPosition(*track);
        if (track->positionAtUpdate >= track->frameCount) track->state = ofSoundTrack::State::Finished;
    }
}

float* ofSoundGetSpectrum(int bands) { return ofSpectrumOfTracks(players(), bands); }

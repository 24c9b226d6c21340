// Music in a browser page: decoded by libmpg123 compiled to WebAssembly (the desktop's
// samples), played through Web Audio. The page makes the audio context in the click that
// starts the show (browsers start sound only after a gesture). The play position comes from
// the context's output timestamp: the moment of the music being heard now. Where there is no
// context (a capture, a virtual clock) the position follows the layer's clock.
#include "ofSoundPlayer.h"
#include "internal/ofSoundDecoder.h"
#include "internal/ofSoundPosition.h"
#include "internal/ofSpectrum.h"
#include "internal/ofWorkers.h"
#include "ofClock.h"
#include "ofDataPath.h"
#include "ofLog.h"
#include <emscripten.h>
#include <algorithm>
#include <future>
#include <vector>

namespace {
constexpr int sampleRate = 44100;
constexpr int channels = 2;
}  // namespace

struct ofDecodedTrack {
    std::string path;
    std::vector<float> frames;
    std::string failure;
};

struct ofSoundTrack {
    enum class State { Idle, Playing, Finished };
    std::vector<float> frames;  // interleaved stereo at sampleRate
    int64_t frameCount = 0;
    State state = State::Idle;
    bool clockDriven = true;
    double startSeconds = 0;  // clock time of play(), for a clock-driven position
    int source = -1;          // the page's Web Audio source, when one plays
    int64_t positionAtUpdate = 0;
    std::future<ofDecodedTrack> pending;
};

namespace {
std::vector<ofSoundTrack*>& players() {
    static std::vector<ofSoundTrack*> p;
    return p;
}

void addFrames(const ofSoundTrack& track, int64_t first, int count, float* out) {
    const int64_t begin = std::max<int64_t>(first, 0);
    const int64_t end = std::min<int64_t>(first + count, track.frameCount);
    for (int64_t f = begin; f < end; ++f) {
        out[(f - first) * channels] += track.frames[f * channels];
        out[(f - first) * channels + 1] += track.frames[f * channels + 1];
    }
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
    using State = ofSoundTrack::State;
    if (track.state == State::Idle) return 0;
    if (track.state == State::Finished) return track.frameCount;
    const int64_t frames = track.clockDriven
                               ? ofSoundFramesFromClock(track.startSeconds, ofGetElapsedTimed(), sampleRate)
                               : static_cast<int64_t>(heardInPage(track.source) * sampleRate);
    return std::clamp<int64_t>(frames, 0, track.frameCount);
}

ofDecodedTrack decodeTrack(const std::string& resolvedPath) {
    ofDecodedTrack decoded;
    decoded.path = resolvedPath;
    ofDecodeMp3(resolvedPath, sampleRate, decoded.frames, decoded.failure);
    return decoded;
}

bool adoptFrames(ofSoundTrack* track, ofDecodedTrack decoded) {
    const bool loaded = !decoded.frames.empty();
    if (!loaded) ofLogUnusableFile("ofSoundPlayer", decoded.path, decoded.failure + "; the player stays silent");
    track->frames.swap(decoded.frames);
    track->frameCount = static_cast<int64_t>(track->frames.size()) / channels;
    track->state = ofSoundTrack::State::Idle;
    track->positionAtUpdate = 0;
    auto& all = players();
    const auto found = std::find(all.begin(), all.end(), track);
    if (loaded && found == all.end()) all.push_back(track);
    if (!loaded && found != all.end()) all.erase(found);
    return loaded;
}

struct SpectrumOutput {
    ofSpectrumAnalyzer analyzer;
    float mix[ofSpectrumFftSize * channels];
    float levels[ofSpectrumMaxBands];
};

SpectrumOutput& spectrumOutput() {
    static SpectrumOutput s{};
    return s;
}
}  // namespace

ofSoundPlayer::ofSoundPlayer() : track_(new ofSoundTrack) {}

ofSoundPlayer::~ofSoundPlayer() {
    auto& all = players();
    all.erase(std::remove(all.begin(), all.end(), track_), all.end());
    delete track_;
}

bool ofSoundPlayer::load(const std::string& path, bool) { return adoptFrames(track_, decodeTrack(ofToDataPath(path))); }

void ofSoundPlayer::beginLoad(const std::string& path) {
    track_->pending = ofRunOnWorker<ofDecodedTrack>([resolved = ofToDataPath(path)] { return decodeTrack(resolved); });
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

float* ofSoundGetSpectrum(int bands) {
    SpectrumOutput& s = spectrumOutput();
    bands = std::clamp(bands, 0, ofSpectrumMaxBands);
    std::fill(std::begin(s.mix), std::end(s.mix), 0.0f);
    bool sounding = false;
    for (const ofSoundTrack* track : players()) {
        if (track->state != ofSoundTrack::State::Playing) continue;
        addFrames(*track, track->positionAtUpdate - ofSpectrumFftSize, ofSpectrumFftSize, s.mix);
        sounding = true;
    }
    if (sounding && bands > 0)
        s.analyzer.analyse(s.mix, channels, bands, s.levels);
    else
        std::fill(s.levels, s.levels + bands, 0.0f);
    return s.levels;
}

#include "ofSoundPlayer.h"
#include "ofClock.h"
#include "ofDataPath.h"
#include "ofLog.h"
#include "internal/ofSoundTrack.h"
#include "internal/ofTrace.h"
#include "internal/ofWorkers.h"
#include <SDL.h>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {
constexpr int sampleRate = ofSoundSampleRate;
constexpr int channels = ofSoundChannels;
// 93 ms: on two cores saturated by a software renderer, buffers of 1024 frames ran dry a
// few times a second (tests/e2e/show_sound_test.sh hears it).
constexpr int requestedBufferFrames = 4096;
using SteadyClock = std::chrono::steady_clock;
}  // namespace

struct ofSoundTrack : ofSoundTrackBase {
    int64_t startDeviceFrame = 0;  // device frame of the track's first frame, when the device drives
};

namespace {
// The one output device and the players it mixes. SDL calls mixIntoDevice on its own thread
// with the device locked; everything the callback reads is changed under the same lock.
struct SoundDevice {
    SDL_AudioDeviceID id = 0;
    bool real = false;
    int bufferFrames = requestedBufferFrames;
    int64_t framesHandedOver = 0;
    SteadyClock::time_point lastCallback;
    std::vector<ofSoundTrack*> players;
};

// Never destroyed, so that a player that outlives the program's other statics can still
// unregister.
SoundDevice& device() {
    static SoundDevice* d = new SoundDevice;
    return *d;
}

class DeviceLock {
public:
    explicit DeviceLock(const SoundDevice& d) : id_(d.id) {
        if (id_) SDL_LockAudioDevice(id_);
    }
    ~DeviceLock() {
        if (id_) SDL_UnlockAudioDevice(id_);
    }
    DeviceLock(const DeviceLock&) = delete;
    DeviceLock& operator=(const DeviceLock&) = delete;

private:
    SDL_AudioDeviceID id_;
};

void mixIntoDevice(void*, Uint8* stream, int bytes) {
    SoundDevice& d = device();
    auto* out = reinterpret_cast<float*>(stream);
    const int frames = bytes / static_cast<int>(channels * sizeof(float));
    std::fill(out, out + frames * channels, 0.0f);
    for (const ofSoundTrack* track : d.players) {
        if (track->state != ofSoundTrack::State::Playing || track->clockDriven) continue;
        ofAddTrackFrames(*track, d.framesHandedOver - track->startDeviceFrame, frames, out);
    }
    d.framesHandedOver += frames;
    d.lastCallback = SteadyClock::now();
}

// ALSA and other audio back-ends report a missing sound card on stderr themselves; while the
// layer's log is silent, so are they.
class QuietStderr {
public:
    QuietStderr() {
        if (ofGetLogLevel() != OF_LOG_SILENT) return;
        const int null = open("/dev/null", O_WRONLY);
        if (null < 0) return;
        std::fflush(stderr);
        saved_ = dup(STDERR_FILENO);
        dup2(null, STDERR_FILENO);
        close(null);
    }
    ~QuietStderr() {
        if (saved_ < 0) return;
        std::fflush(stderr);
        dup2(saved_, STDERR_FILENO);
        close(saved_);
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

private:
    int saved_ = -1;
};

void openDevice(SoundDevice& d) {
    QuietStderr quiet;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return;
    SDL_AudioSpec want{};
    want.freq = sampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = channels;
    want.samples = requestedBufferFrames;
    want.callback = mixIntoDevice;
    SDL_AudioSpec have{};
    d.id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!d.id) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    // SDL's dummy and disk drivers pace themselves with sleeps and run a little fast: not a
    // clock to follow.
    const char* driver = SDL_GetCurrentAudioDriver();
    d.real = driver && std::strcmp(driver, "dummy") != 0 && std::strcmp(driver, "disk") != 0;
    d.bufferFrames = have.samples;
    d.framesHandedOver = 0;
    d.lastCallback = SteadyClock::time_point{};
    // Paused until a track plays: a buffer of silence taken before then would hold the track's
    // start back by up to a buffer.
}

void closeDevice(SoundDevice& d) {
    if (!d.id) return;
    SDL_CloseAudioDevice(d.id);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    d.id = 0;
    d.real = false;
}

bool isRegistered(const SoundDevice& d, const ofSoundTrack* track) {
    return std::find(d.players.begin(), d.players.end(), track) != d.players.end();
}

// The device opens with the first loaded track and closes with the last.
void registerPlayer(SoundDevice& d, ofSoundTrack* track) {
    if (isRegistered(d, track)) return;
    if (d.players.empty()) openDevice(d);
    DeviceLock lock(d);
    d.players.push_back(track);
}

void unregisterPlayer(SoundDevice& d, ofSoundTrack* track) {
    if (!isRegistered(d, track)) return;
    {
        DeviceLock lock(d);
        d.players.erase(std::find(d.players.begin(), d.players.end(), track));
    }
    if (d.players.empty()) closeDevice(d);
}

int64_t currentPosition(const ofSoundTrack& track) {
    return ofTrackPosition(track, [&track] {
        const SoundDevice& d = device();
        DeviceLock lock(d);
        const double sinceCallback = std::chrono::duration<double>(SteadyClock::now() - d.lastCallback).count();
        // A device asks for the next buffer with part of one still to play: measured through
        // PulseAudio, a buffer sounds 0.55 to 0.7 buffers after its callback; 5/8 lies between.
        return ofSoundFramesPlayedByDevice(d.framesHandedOver, d.bufferFrames, d.bufferFrames * 5 / 8, sinceCallback,
                                           sampleRate) -
               track.startDeviceFrame;
    });
}
}  // namespace

ofSoundPlayer::ofSoundPlayer() : track_(new ofSoundTrack) {}

ofSoundPlayer::~ofSoundPlayer() {
    unregisterPlayer(device(), track_);
    delete track_;
}

namespace {
// Takes decoded frames as the player's track; no frames leave it empty, and say why.
bool adoptFrames(ofSoundTrack* track, ofDecodedTrack decoded) {
    const bool loaded = ofDecodeGaveFrames(decoded);
    SoundDevice& d = device();
    if (loaded) registerPlayer(d, track);
    {
        DeviceLock lock(d);
        ofTakeFrames(*track, decoded.frames);
    }
    if (!loaded) unregisterPlayer(d, track);
    return loaded;
}
}  // namespace

bool ofSoundPlayer::load(const std::string& path, bool stream) {
    (void)stream;  // the whole file is decoded either way
    return adoptFrames(track_, ofDecodeTrack(ofToDataPath(path)));
}

void ofSoundPlayer::beginLoad(const std::string& path) {
    // Resolved here: the worker reads no state of the layer.
    track_->pending = ofRunOnWorker<ofDecodedTrack>([resolved = ofToDataPath(path)] { return ofDecodeTrack(resolved); });
}

bool ofSoundPlayer::finishLoad() {
    if (!track_->pending.valid()) return isLoaded();
    return adoptFrames(track_, track_->pending.get());
}

bool ofSoundPlayer::isLoaded() const { return track_->frameCount > 0; }

namespace {
// The device's first buffer is the track's; returns once the device has taken three (a second
// at most). The first two come at whatever pace the sound server fills its queue, which differs
// from server to server; from the third on they come as the music is heard, so the play
// position then says how long the music has been heard.
void startWithDevice(const SoundDevice& d, const ofSoundTrack& track) {
    if (SDL_GetAudioDeviceStatus(d.id) == SDL_AUDIO_PAUSED) SDL_PauseAudioDevice(d.id, 0);
    const SteadyClock::time_point giveUp = SteadyClock::now() + std::chrono::seconds(1);
    for (;;) {
        {
            DeviceLock lock(d);
            if (d.framesHandedOver >= track.startDeviceFrame + 3 * int64_t{d.bufferFrames}) return;
        }
        if (SteadyClock::now() >= giveUp) return;
        std::this_thread::sleep_for(std::chrono::microseconds(500));
    }
}
}  // namespace

void ofSoundPlayer::play() {
    if (!isLoaded()) return;
    const SoundDevice& d = device();
    {
        DeviceLock lock(d);
        track_->clockDriven = !d.real || ofClockIsVirtual();
        track_->startDeviceFrame = d.framesHandedOver;
        track_->state = ofSoundTrack::State::Playing;
        track_->positionAtUpdate = 0;
    }
    double heardSeconds = 0;
    if (!track_->clockDriven) {
        startWithDevice(d, *track_);
        // Where the music heard began, for the clock its position follows once a device is lost.
        heardSeconds = static_cast<double>(currentPosition(*track_)) / sampleRate;
    }
    DeviceLock lock(d);
    track_->startSeconds = ofGetElapsedTimed() - heardSeconds;
}

bool ofSoundPlayer::isPlaying() const {
    return track_->state == ofSoundTrack::State::Playing && currentPosition(*track_) < track_->frameCount;
}

float ofSoundPlayer::getPositionMS() const {
    return static_cast<float>(currentPosition(*track_) * 1000.0 / sampleRate);
}

void ofSoundPlayer::setPositionMS(int ms) {
    if (track_->state != ofSoundTrack::State::Playing) return;
    const int64_t shift = currentPosition(*track_) - static_cast<int64_t>(ms) * sampleRate / 1000;
    const SoundDevice& d = device();
    DeviceLock lock(d);
    track_->startSeconds += static_cast<double>(shift) / sampleRate;
    track_->startDeviceFrame += shift;
}

namespace {
// A device that stops by itself (unplugged, its sound server gone) hands over nothing more,
// and SDL does not open it again. From then on the players follow the clock from their
// play(), as without a device, so the play position and the spectrum run on with the show
// instead of freezing at the last buffer handed over.
void followClockIfDeviceLost(SoundDevice& d) {
    if (!d.real || SDL_GetAudioDeviceStatus(d.id) != SDL_AUDIO_STOPPED) return;
    DeviceLock lock(d);
    d.real = false;
    for (ofSoundTrack* track : d.players) track->clockDriven = true;
}
}  // namespace

void ofSoundUpdate() {
    SoundDevice& d = device();
    followClockIfDeviceLost(d);
    for (ofSoundTrack* track : d.players) {
        if (track->state != ofSoundTrack::State::Playing) continue;
        track->positionAtUpdate = currentPosition(*track);
        if (track->positionAtUpdate < track->frameCount) continue;
        DeviceLock lock(d);
        track->state = ofSoundTrack::State::Finished;
    }
}

float* ofSoundGetSpectrum(int bands) {
    float* levels = ofSpectrumOfTracks(device().players, bands);
    if (FILE* line = ofTraceBegin("spectrum")) {
        const ofSoundTrack* playing = nullptr;
        for (const ofSoundTrack* track : device().players)
            if (!playing && track->state == ofSoundTrack::State::Playing) playing = track;
        std::fprintf(line, " %lld", playing ? static_cast<long long>(playing->positionAtUpdate) : -1LL);
        const int given = ofSpectrumBandsGiven(bands);
        for (int i = 0; i < given; ++i) std::fprintf(line, " %.6g", levels[i]);
        ofTraceEnd(line);
    }
    return levels;
}

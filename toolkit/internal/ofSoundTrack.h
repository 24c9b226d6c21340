// What a sound player holds whichever backend plays it: the decoded frames, their play state
// and the spectrum of the ones playing. A backend adds its device and says what it has heard.
#pragma once
#include "ofSoundPosition.h"
#include "ofSpectrum.h"
#include "ofClock.h"
#include <algorithm>
#include <cstdint>
#include <future>
#include <string>
#include <vector>

constexpr int ofSoundSampleRate = 44100;
constexpr int ofSoundChannels = 2;

// A file's frames, or why it gave none.
struct ofDecodedTrack {
    std::string path;  // as resolved through the data root
    std::vector<float> frames;
    std::string failure;
};

// Reads no state of the layer: runs on a worker.
ofDecodedTrack ofDecodeTrack(const std::string& resolvedPath);

struct ofSoundTrackBase {
    enum class State { Idle, Playing, Finished };
    std::vector<float> frames;  // interleaved stereo at ofSoundSampleRate
    int64_t frameCount = 0;
    State state = State::Idle;
    bool clockDriven = true;
    double startSeconds = 0;       // clock time of play(), for a clock-driven position
    int64_t positionAtUpdate = 0;  // latched by ofSoundUpdate for the spectrum
    // A decode begun by beginLoad.
    std::future<ofDecodedTrack> pending;
};

// Whether the decode gave frames; where not, the log says why and that the player stays silent.
bool ofDecodeGaveFrames(const ofDecodedTrack& decoded);

// Takes the frames as the track's, not yet played; `frames` is left with the old ones.
void ofTakeFrames(ofSoundTrackBase& track, std::vector<float>& frames);

// Adds the track's frames [first, first + count) to `out`; frames outside the track are silence.
void ofAddTrackFrames(const ofSoundTrackBase& track, int64_t first, int count, float* out);

// The play position in frames. `framesHeardOnDevice()` is asked only while the track plays on a
// device, not the clock.
template <class FramesHeardOnDevice>
int64_t ofTrackPosition(const ofSoundTrackBase& track, FramesHeardOnDevice framesHeardOnDevice) {
    using State = ofSoundTrackBase::State;
    if (track.state == State::Idle) return 0;
    if (track.state == State::Finished) return track.frameCount;
    const int64_t frames = track.clockDriven
                               ? ofSoundFramesFromClock(track.startSeconds, ofGetElapsedTimed(), ofSoundSampleRate)
                               : framesHeardOnDevice();
    return std::clamp<int64_t>(frames, 0, track.frameCount);
}

// The number of levels a spectrum query of `requested` bands gives.
int ofSpectrumBandsGiven(int requested);

// The spectrum's window: the mix of the frames just before each playing track's position at
// the last update. Made once, reused every frame.
class ofTrackSpectrum {
public:
    void clear();
    void add(const ofSoundTrackBase& track);  // ignored unless it plays
    // The levels of the window; silence where no track plays.
    float* levels(int bands);

private:
    ofSpectrumAnalyzer analyzer_;
    float mix_[ofSpectrumFftSize * ofSoundChannels] = {};
    float levels_[ofSpectrumMaxBands] = {};
    bool sounding_ = false;
};

ofTrackSpectrum& ofTheTrackSpectrum();

template <class Tracks>
float* ofSpectrumOfTracks(const Tracks& tracks, int bands) {
    ofTrackSpectrum& spectrum = ofTheTrackSpectrum();
    spectrum.clear();
    for (const auto* track : tracks) spectrum.add(*track);
    return spectrum.levels(bands);
}

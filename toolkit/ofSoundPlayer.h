// Music playback with a spectrum of what is playing. load() decodes a whole MP3 into memory;
// play() starts it once from the beginning. Sound goes to SDL's audio device; where there
// is none, the play position still follows the layer's clock, so the spectrum does too.
// Use: player.load("data/track.mp3", false); player.play(); each frame ofSoundUpdate();
//      float* bands = ofSoundGetSpectrum(64);
#pragma once
#include <string>

class ofSoundPlayer {
public:
    ofSoundPlayer();
    ~ofSoundPlayer();
    ofSoundPlayer(const ofSoundPlayer&) = delete;
    ofSoundPlayer& operator=(const ofSoundPlayer&) = delete;

    bool load(const std::string& path, bool stream = false);  // through the data root
    bool isLoaded() const;
    void play();
    bool isPlaying() const;
    float getPositionMS() const;  // play position in milliseconds

private:
    struct Impl;
    Impl* impl_;
};

void ofSoundUpdate();
// Band levels of the mixed output at the current play position; `bands` values are valid
// until the next call. The array belongs to the layer.
float* ofSoundGetSpectrum(int bands);

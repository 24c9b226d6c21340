// Music playback with a spectrum of what is playing. load() decodes a whole MP3 into memory;
// play() starts it once from the beginning. Sound goes to SDL's audio device; where there
// is none (or the clock is virtual), the play position follows the layer's clock, so the
// spectrum does too. A device lost while playing leaves the players on the clock from then on
// (the music stays silent even if the device comes back). docs/audio.md has the details.
// Use: player.load("data/track.mp3", false); player.play(); each frame ofSoundUpdate();
//      float* bands = ofSoundGetSpectrum(64);
// Or decode on a worker thread while the program does other work:
//      player.beginLoad("data/track.mp3"); ...; player.finishLoad(); player.play();
#pragma once
#include <string>

struct ofSoundTrack;

class ofSoundPlayer {
public:
    ofSoundPlayer();
    ~ofSoundPlayer();
    ofSoundPlayer(const ofSoundPlayer&) = delete;
    ofSoundPlayer& operator=(const ofSoundPlayer&) = delete;

    // Through the data root. Always decodes the whole file: `stream` changes nothing. A file
    // that is missing, damaged or cut short leaves the player empty (play() then does nothing)
    // and says so in one line on standard error, whatever the log level (ofLogUnusableFile).
    bool load(const std::string& path, bool stream = false);
    // load() in two steps: beginLoad queues the decoding for the layer's worker threads and
    // returns at once; finishLoad waits for it and loads the result as load() would, giving
    // load()'s answer. Until finishLoad the player is as before beginLoad.
    void beginLoad(const std::string& path);
    bool finishLoad();
    bool isLoaded() const;  // holds a track that play() would start
    // From the beginning, once, at full volume, centred. With a sound device it returns once
    // the device plays steadily (a few buffers, a second at most): getPositionMS() then says how
    // long the music has been heard.
    void play();
    bool isPlaying() const;
    float getPositionMS() const;  // play position in milliseconds
    // Moves a playing track to `ms` from its beginning; later positions run on from there.
    void setPositionMS(int ms);

private:
    ofSoundTrack* track_;
};

// Once a frame: takes every player's play position for the frame's spectrum and notices
// tracks that have ended.
void ofSoundUpdate();
// Band levels (internal/ofSpectrum.h) of the mixed output over the ofSpectrumFftSize frames up to the
// play positions taken by the last ofSoundUpdate(); all zero when nothing plays. `bands`
// values (at most ofSpectrumMaxBands) are valid until the next call. The array belongs to
// the layer.
float* ofSoundGetSpectrum(int bands);

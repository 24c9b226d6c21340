// The show's application object: it wires the parts together and runs them in a fixed order.
// Each part owns its resources: the fields (fields/fields.h), the music's spectrum
// (audio/music_spectrum.h), the compositor and the soft-body scene (render/), the pictures
// (show_pictures.h); the application owns the two soft bodies it is built with and their
// random generator. The changing values the frames share are one ShowState; what a frame
// does is decided by planFrame (frame_plan.h) and carried out by update().
#pragma once
#include "audio/music_spectrum.h"
#include "fields/fields.h"
#include "ofMain.h"
#include "operator_keys.h"
#include "render/compositor.h"
#include "render/sampled_screen.h"
#include "render/soft_scene.h"
#include "render_mode.h"
#include "show_pictures.h"
#include "show_random.h"
#include "show_state.h"
#include "softbody/CSoftObject.h"

class CAscReader;

class ofApp : public ofBaseApp {
public:
    // The soft bodies are built from `bodyMesh` (softbody/show_bodies.h), before any window.
    explicit ofApp(const CAscReader& bodyMesh);

    void setup() override;
    void update() override;
    void draw() override;
    void keyPressed(int key) override;

    // Moves the show clock and the music `seconds` ahead: right after setup, the show then
    // starts at `seconds`. For the capture and the benchmarks.
    void startAt(double seconds);
    // Where the fields are asked to run; setup decides (render_mode.h). Auto unless set before.
    void requestFieldPath(FieldPathRequest request) { fieldPathRequest_ = request; }
    // The key log's lines also on `console` (the page's, which cannot keep file.dat).
    void echoKeyLogTo(std::FILE* console) { keyLog_.echoTo(console); }

    // What the capture and the benchmarks read of a running show.
    // How it renders, decided in setup.
    const RenderMode& mode() const { return mode_; }
    float showTime() const { return state.showTime; }
    // The elapsed time at which show time (and the track) was 0.
    float showClockZero() const { return state.showStart; }
    // Field passes the last update ran.
    int passesRun() const { return passesRun_; }
    // Whether setup could decode the track: a missing or damaged one leaves the show silent.
    bool hasMusic() const { return music.isLoaded(); }
    // The frame the last draw composed on the processor (RGBA8 rows top first, in a hidden
    // window), or null where the renderer drew it.
    const uint8_t* composedFrame() const;

    // Binds the imprint picture of the moment to image unit 7.
    void imprintSchedule();

    ShowState state;
    Fields fields;
    MusicSpectrum spectrum;
    Compositor compositor;
    SoftScene scene;
    SampledScreen sampledScreen;  // what the renderer draws takes the frame's samples from it
    ShowPictures pictures;
    ofSoundPlayer music;
    int screenWidth = 0;  // the window's drawing surface, read once at setup; both scenes draw on it
    int screenHeight = 0;
    CSoftObject softBodyA;
    CSoftObject softBodyB;
    ShowRandom softBodyRandom;  // the bodies' pressures, seeded on the first soft-body frame

private:
    FieldPathRequest fieldPathRequest_ = FieldPathRequest::Auto;
    RenderMode mode_;
    int passesRun_ = 0;
    KeyLog keyLog_{keyLogPath};
};

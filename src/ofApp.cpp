#include "ofApp.h"
#include "fields/field_bindings.h"
#include "fields/field_grid.h"
#include "fields/imprint_schedule.h"
#include "frame_plan.h"
#include "render_mode.h"
#include "phase_table.h"
#include "render/cpu_compositor_gl.h"
#include "show_assets.h"
#include "softbody/show_bodies.h"
#include "softbody/soft_frame.h"
#include <cstdio>
#include <vector>

ofApp::ofApp(const CAscReader& bodyMesh)
    : softBodyA(makeShowBody(ShowBody::A, bodyMesh)), softBodyB(makeShowBody(ShowBody::B, bodyMesh)) {}

void ofApp::setup() {
    ofSetLogLevel(OF_LOG_SILENT);
    // The track and the pictures decode on worker threads while the GPU resources are made;
    // the pictures take their places before the music plays.
    music.beginLoad(showTrackPath);
    pictures.beginLoads();
    scene.setup();
    screenWidth = ofGetWindowWidth();
    screenHeight = ofGetWindowHeight();
    mode_ = renderModeFor(currentRendererKind(), fieldPathRequest_);
    fields.setup(mode_.fieldPath);
    scene.drawOnlyWhatShows = mode_.leanScene;
    compositor.setup(fieldWidth, fieldHeight);
    // The pictures first: their uploads overlap the track's decoding, the longest of all.
    pictures.finishLoads();
    compositor.introSlideLeft = pictures[ShowPicture::IntroSlideLeft].texture;
    compositor.introSlideRight = pictures[ShowPicture::IntroSlideRight].texture;
    compositor.title = pictures[ShowPicture::Title].texture;
    if (fields.paintedField()) compositor.prepareProcessor(mode_.frameSamples);
    sampledScreen.setup(screenWidth, screenHeight, mode_.frameSamples);
    ofSetBackgroundAuto(mode_.automaticClear);
    scene.closingSlide = pictures[ShowPicture::ClosingSlide].texture;
    if (scene.drawOnlyWhatShows) {
        std::vector<uint8_t> pixels;
        scene.closingSlideVisible = readTexturePixels(scene.closingSlide, pixels).visible;
    }
    music.finishLoad();
    ofSetFrameRate(ticksPerSecond);
    state.frameStep = 1.0f;
    // play() returns once the sound device plays steadily, the music heard for a moment by
    // then: the show clock starts where the music did.
    music.play();
    state.showStart = ofGetElapsedTimef() - music.getPositionMS() / 1000.0f;
}

void ofApp::startAt(double seconds) {
    state.moveAhead(static_cast<float>(seconds));
    music.setPositionMS(static_cast<int>(seconds * 1000));
}

void ofApp::update() {
    ofSetFrameRate(ticksPerSecond);
    state.frameStep = frameStepFromDuration(ofGetLastFrameTime());
    state.showTime = ofGetElapsedTimef() - state.showStart;
    const FramePlan plan =
        planFrame(state.showTime, state.frameStep, {state.timeStep, state.stepsPerFrame}, state.softBodyTicks);
    passesRun_ = 0;

    if (plan.phase == ShowPhase::SoftBodies) {
        state.softSceneActive = true;
        if (!state.softRandomSeeded) {
            softBodyRandom.seed(showBodyRandomSeed);
            state.softRandomSeeded = true;
        }
        for (int i = 0; i < plan.softBodySteps; ++i)
            stepSoftBodies(softBodyA, softBodyB, softBodyTimeStep, state.pressurePhase, softBodyRandom);
        state.carry(plan);
        return;
    }
    state.softSceneActive = false;

    imprintSchedule();
    fields.uploadUniforms(state.showTime, state.timeStep);
    spectrum.update();
    if (plan.phase == ShowPhase::SmoothLife)
        passesRun_ = fields.stepSmoothLife(state.frameStep, spectrum.smoothed, spectrum.bandCount);
    else
        passesRun_ = fields.stepReactionDiffusion(plan.reactionDiffusion, plan.repetitions);
    state.carry(plan);
}

void ofApp::imprintSchedule() {
    // White first: a picture that GL refuses as an image leaves the white one in place.
    pictures[ShowPicture::White].texture.bindAsImage(imprintImageUnit, GL_READ_WRITE, 0, GL_FALSE, 0);
    const int picture = imprintPictureAt(state.showTime);
    if (picture == whiteImprint) return;
    const ofTexture& texture = picture == logoImprint ? pictures[ShowPicture::Logo].texture : pictures[picture].texture;
    texture.bindAsImage(imprintImageUnit, GL_READ_WRITE, 0, GL_FALSE, 0);
}

void ofApp::draw() {
    ofHideCursor();
    // The processor composes with the frame's samples; what the renderer draws takes them from
    // the sampled screen.
    if (state.softSceneActive) {
        scene.prepare(softBodyA, softBodyB);
        sampledScreen.drawInside(scene.shownAreas(state.showTime, screenWidth, screenHeight),
                                 [&] { scene.draw(state.showTime, screenWidth, screenHeight); });
    } else if (compositor.onProcessor())
        compositor.draw(state.showTime, screenWidth, screenHeight, fields.texture, fields.paintedField());
    else
        sampledScreen.draw(
            [&] { compositor.draw(state.showTime, screenWidth, screenHeight, fields.texture, fields.paintedField()); });
}

const uint8_t* ofApp::composedFrame() const {
    // The frame's draw composed on the processor exactly when it took the compositor's branch
    // with the processor's compositor in place.
    return state.softSceneActive ? nullptr : compositor.composedFrame();
}

void ofApp::keyPressed(int key) {
    if (key == ' ') return;
    keyLog_.append(key, ofGetElapsedTimef() - state.showStart);
    applyOperatorKey(key, state.timeStep, state.stepsPerFrame, state.showStart, stdout);
}

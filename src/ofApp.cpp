#include "ofApp.h"
#include "fields/cpu_fields.h"
#include "operator_keys.h"
#include "phase_table.h"
#include "render/cpu_compositor_gl.h"
#include "render/soft_scene.h"
#include "show_assets.h"
#include "show_random.h"
#include "show_state.h"
#include "softbody/soft_frame.h"
#include <cstdio>

namespace {
const char* const greetingPaths[greetingCount] = {
    "data/greet1.png",  "data/greet2.png",  "data/greet3.png",   "data/greet4.png",  "data/greet5.png",
    "data/greet6.png",  "data/greet7.png",  "data/greet8.png",   "data/greet9.png",  "data/greet10.png",
    "data/greet11b.png", "data/greet12.png", "data/greet13.png", "data/greet14.png", "data/greet15.png",
    "data/greet16.png", "data/greet17.png", "data/greet18.png",  "data/greet19b.png", "data/greet20.png",
    "data/greet21.png", "data/greet22h.png",
};
constexpr int spectrumSize = 128;
}  // namespace

ofApp::ofApp() = default;
ofApp::~ofApp() = default;

void ofApp::setup() {
    ofSetLogLevel(OF_LOG_SILENT);
    // The track and the pictures decode on worker threads while the GPU resources are made;
    // each becomes its member below, the pictures in their load order, before the music plays.
    music.beginLoad(showTrackPath);
    beginPictureLoads();
    setupLights();
    floorMesh = makeFloorMesh();
    showSrand(1000);
    screenWidth = ofGetWindowWidth();
    screenHeight = ofGetWindowHeight();
    setupReactionDiffusion();
    // The compositor draws into the field's frame buffer and onto the screen.
    fieldFbo.begin();
    ofPrepareDrawing();
    fieldFbo.end();
    ofPrepareDrawing();
    setupSmoothLife();
    smoothedSpectrum.reset(new float[spectrumSize]());
    bandCount = 64;
    // The pictures first: their uploads overlap the track's decoding, the longest of all.
    finishPictureLoads();
    music.finishLoad();
    ofSetFrameRate(60);
    frameStep = 1.0f;
    music.play();
    showStart = ofGetElapsedTimef();
}

void ofApp::beginPictureLoads() {
    floppyPicture.beginLoad("data/floppy720.png");
    for (int i = 0; i < greetingCount; ++i) greetingPictures[i].beginLoad(greetingPaths[i]);
    introSlideLeft.beginLoad("data/21.png");
    introSlideRight.beginLoad("data/22.png");
    whitePicture.beginLoad("data/white.png");
    logoPicture.beginLoad("data/1.png");
    titlePicture.beginLoad("data/44n.png");
    closingSlide.beginLoad("data/lewo.png");
}

void ofApp::finishPictureLoads() {
    floppyPicture.finishLoad();
    floppyTexture = floppyPicture.getTexture();
    floppyTexture.bindAsImage(6, GL_READ_WRITE, 0, GL_FALSE, 0);
    for (int i = 0; i < greetingCount; ++i) {
        greetingPictures[i].finishLoad();
        imprintTextures[i + 1] = greetingPictures[i].getTexture();
    }
    introSlideLeft.finishLoad();
    introSlideLeftTexture = introSlideLeft.getTexture();
    introSlideRight.finishLoad();
    introSlideRightTexture = introSlideRight.getTexture();
    whitePicture.finishLoad();
    imprintTextures[0] = whitePicture.getTexture();
    logoPicture.finishLoad();
    logoTexture = logoPicture.getTexture();
    titlePicture.finishLoad();
    titleTexture = titlePicture.getTexture();
    closingSlide.finishLoad();
    closingSlideTexture = closingSlide.getTexture();
}

void ofApp::update() {
    ofSetFrameRate(60);
    frameStep = frameStepFromDuration(ofGetLastFrameTime());
    showTime = ofGetElapsedTimef() - showStart;

    if (inSoftBodyWindow(showTime)) {
        softSceneActive = 1;
        timeStep = 0.001f;
        if (!softRandomSeeded) {
            showSrand(1001);
            softRandomSeeded = 1;
        }
        stepSoftBodies(softBodyA, softBodyB, timeStep, pressurePhase);
        updateLights();
        return;
    }
    softSceneActive = 0;

    imprintSchedule();
    uploadFieldUniforms();
    updateSpectrum();

    switch (showPhaseAt(showTime)) {
    case ShowPhase::FirstReactionDiffusion: {
        stepReactionDiffusion();
        const FieldSpeed speed = firstPhaseSpeed(showTime, {timeStep, stepsPerFrame});
        timeStep = speed.timeStep;
        stepsPerFrame = speed.stepsPerFrame;
        break;
    }
    case ShowPhase::SmoothLife: stepSmoothLife(); break;
    case ShowPhase::SecondReactionDiffusion: {
        const FieldSpeed speed = secondPhaseSpeed(showTime);
        timeStep = speed.timeStep;
        stepsPerFrame = speed.stepsPerFrame;
        stepReactionDiffusion();
        break;
    }
    case ShowPhase::SoftBodies: break;  // handled above
    }
}

void ofApp::draw() {
    ofHideCursor();
    if (softSceneActive) {
        drawSoftScene();
        return;
    }
    drawCompositor();
}

void ofApp::keyPressed(int key) {
    if (key == ' ') return;
    appendKeyLog(keyLogPath, key, ofGetElapsedTimef() - showStart);
    applyOperatorKey(key, timeStep, stepsPerFrame, showStart, stdout);
}

#include "ofApp.h"
#include "fields/cpu_fields.h"
#include "operator_keys.h"
#include "phase_table.h"
#include "show_random.h"
#include "show_state.h"
#include "softbody/soft_frame.h"
#include <cstdio>

namespace {
const char* const musicPath = "data/Belkorin-Techno-1k-tempo-116-minus 6.mp3";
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
    setupLights();
    floorMesh = ofMesh::box(1, 1, 1, 4, 4, 4);
    showSrand(1000);
    screenWidth = ofGetWindowWidth();
    screenHeight = ofGetWindowHeight();
    music.load(musicPath, false);
    setupReactionDiffusion();
    setupSmoothLife();
    smoothedSpectrum.reset(new float[spectrumSize]());
    bandCount = 64;
    loadPictures();
    ofSetFrameRate(60);
    frameStep = 1.0f;
    music.play();
    showStart = ofGetElapsedTimef();
}

void ofApp::loadPictures() {
    floppyPicture.load("data/floppy720.png");
    floppyTexture = floppyPicture.getTexture();
    floppyTexture.bindAsImage(6, GL_READ_WRITE, 0, GL_FALSE, 0);
    for (int i = 0; i < greetingCount; ++i) {
        greetingPictures[i].load(greetingPaths[i]);
        imprintTextures[i + 1] = greetingPictures[i].getTexture();
    }
    introSlideLeft.load("data/21.png");
    introSlideLeftTexture = introSlideLeft.getTexture();
    introSlideRight.load("data/22.png");
    introSlideRightTexture = introSlideRight.getTexture();
    whitePicture.load("data/white.png");
    imprintTextures[0] = whitePicture.getTexture();
    logoPicture.load("data/1.png");
    logoTexture = logoPicture.getTexture();
    titlePicture.load("data/44n.png");
    titleTexture = titlePicture.getTexture();
    closingSlide.load("data/lewo.png");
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

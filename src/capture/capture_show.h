// The show on a hidden window for a capture: a virtual clock at the capture's frame rate,
// the show's window settings with the capture's size, hidden and not fullscreen, setup()
// done, and the show (clock and music) started where the plan starts it.
// Use: auto show = std::make_shared<TimedShow>(readBodyMesh(showMeshFile));
//      const double showClockZero = startShowForCapture(show, plan);
//      then ofRunFrame() per frame (runCaptureLoop does).
#pragma once
#include "capture_options.h"
#include "ofApp.h"
#include <memory>

// The show with its update and its draw each timed to the end of their GPU work, so that a
// capture can tell the time of the field passes from the time of the drawing.
class TimedShow : public ofApp {
public:
    using ofApp::ofApp;
    void update() override;
    void draw() override;

    double lastUpdateSeconds = 0;
    double lastDrawSeconds = 0;
};

// Sets the field path the plan asks for, runs setup and starts the show at the plan's clock
// start. Returns the elapsed time at which show time (and the track) would have been at 0.
double startShowForCapture(std::shared_ptr<ofApp> app, const CapturePlan& plan);

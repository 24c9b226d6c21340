// The show on a hidden window for a capture: a virtual clock at the capture's frame rate,
// the window at the capture's size, setup() done, and the show clock and the music both moved
// to where the capture starts, so that the pictures and the music stay in step.
// Use: auto show = std::make_shared<TimedShow>();
//      const double showClockZero = startShowForCapture(show, 1280, 720, 60, 200);
//      then ofRunFrame() per frame (runCaptureLoop does).
#pragma once
#include "ofApp.h"
#include <memory>

// The show with its update and its draw each timed to the end of their GPU work, so that a
// capture can tell the time of the field passes from the time of the drawing.
class TimedShow : public ofApp {
public:
    void update() override;
    void draw() override;

    double lastUpdateSeconds = 0;
    double lastDrawSeconds = 0;
};

// Returns the elapsed time at which show time (and the track) would have been at 0.
double startShowForCapture(std::shared_ptr<ofApp> app, int width, int height, int fps, double showClockStart);

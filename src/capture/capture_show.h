// The show on a hidden window for a capture: a virtual clock at the capture's frame rate,
// the window at the capture's size, setup() done, and the show clock and the music both moved
// to where the capture starts, so that the pictures and the music stay in step.
// Use: const double showClockZero = startShowForCapture(std::make_shared<ofApp>(), 1280, 720, 60, 200);
//      then ofRunFrame() per frame.
#pragma once
#include <memory>

class ofApp;

// Returns the elapsed time at which show time (and the track) would have been at 0.
double startShowForCapture(std::shared_ptr<ofApp> app, int width, int height, int fps, double showClockStart);

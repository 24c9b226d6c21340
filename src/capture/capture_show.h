// The show on a hidden window for a capture: a virtual clock at the capture's frame rate,
// the window at the capture's size, setup() done and the show clock moved to where the
// capture starts, as that many presses of '/' right after start-up would.
// Use: const double musicStart = startShowForCapture(std::make_shared<ofApp>(), 1280, 720, 60, 200);
//      then ofRunFrame() per frame.
#pragma once
#include <memory>

class ofApp;

// Returns the elapsed time at which the music started playing.
double startShowForCapture(std::shared_ptr<ofApp> app, int width, int height, int fps, double showClockStart);

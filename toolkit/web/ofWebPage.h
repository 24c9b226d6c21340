// What a browser page adds to the window (ofAppRunner.h). The page calls ofWebStart() (exported
// to its script) once the viewer has clicked; on the next animation frame the app's setup()
// runs, then `afterSetup`; from then on one frame a browser animation frame, each followed by
// `afterDraw`. Never returns (the browser owns the loop).
#pragma once
#include <functional>

void ofWebRunShow(const std::function<void()>& afterSetup, const std::function<void()>& afterDraw);
// Ends the show after the frame being drawn, as Escape does.
void ofWebEndShow();
// A line for the page to show the viewer in place of the show (the show cannot go on).
void ofWebShowProblem(const char* line);

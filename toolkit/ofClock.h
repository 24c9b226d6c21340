// The layer's one source of time. Real time for an interactive program; a virtual clock for
// a program that renders frames at its own pace (each frame then lasts exactly one period,
// however long it took). Sound playback follows the same source when it has no device.
// The main loop calls ofClockBeginFrame() at the start of every frame. Both choices restart
// the clock at 0, so a process that runs several shows (tests) can start each one afresh.
#pragma once
#include <cstdint>

float ofGetElapsedTimef();   // seconds since the clock started
double ofGetElapsedTimed();
double ofGetLastFrameTime();  // seconds between the starts of the last two frames
uint64_t ofGetFrameNum();     // frames begun so far

// From now on time advances only by `framePeriodSeconds` per frame begun.
void ofClockUseVirtualTime(double framePeriodSeconds);
// Back to real time, started again from 0 with no frame begun, as at program start.
void ofClockUseRealTime();
bool ofClockIsVirtual();
void ofClockBeginFrame();

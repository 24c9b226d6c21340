/*
 * Keeps one process-wide clock, read in seconds from either the steady clock or a counter that
 * only ofClockBeginFrame moves. In virtual time, readings stay the same throughout a frame; in
 * real time, each call measures afresh.
 */
#include "ofClock.h"
#include <chrono>

namespace {
using SteadyClock = std::chrono::steady_clock;

struct Clock {
    SteadyClock::time_point start = SteadyClock::now();
    bool isVirtual = false;
    double virtualPeriod = 0;
    double virtualNow = 0;
    double lastFrameStart = 0;
    double lastFrameTime = 0;
    uint64_t frames = 0;
};

Clock& layerClock() {
    static Clock c;
    return c;
}
}  // namespace

double ofGetElapsedTimed() {
    const Clock& c = layerClock();
    if (c.isVirtual) return c.virtualNow;
    return std::chrono::duration<double>(SteadyClock::now() - c.start).count();
}

float ofGetElapsedTimef() { return static_cast<float>(ofGetElapsedTimed()); }
double ofGetLastFrameTime() { return layerClock().lastFrameTime; }
uint64_t ofGetFrameNum() { return layerClock().frames; }

void ofClockUseVirtualTime(double framePeriodSeconds) {
    Clock& c = layerClock();
    c.isVirtual = true;
    c.virtualPeriod = framePeriodSeconds;
    c.virtualNow = 0;
    c.lastFrameTime = framePeriodSeconds;
    c.frames = 0;
}

// Assigning a new Clock takes a new start time and clears the virtual flag along with the
// counters.
void ofClockUseRealTime() { layerClock() = Clock(); }

bool ofClockIsVirtual() { return layerClock().isVirtual; }

void ofClockBeginFrame() {
    Clock& c = layerClock();
    if (c.isVirtual) {
        // Every frame lasts exactly one period; the first frame begins at time 0.
        if (c.frames > 0) c.virtualNow += c.virtualPeriod;
        c.lastFrameTime = c.virtualPeriod;
    } else {
        const double now = ofGetElapsedTimed();
        // The first frame has no earlier start to measure from, so its duration is 0.
        c.lastFrameTime = c.frames > 0 ? now - c.lastFrameStart : 0;
        c.lastFrameStart = now;
    }
    // Counted last, so the checks above see 0 during the first frame.
    ++c.frames;
}

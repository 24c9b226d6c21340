// The capture's frame loop, shared by the capture program and its benchmarks: the run-in
// frames (simulated, not written), then the written frames, each read back and handed to the
// sink on a writer thread (FrameWriter) while the next frames are drawn. Every frame is timed part by part and reported to the caller, which shows progress
// or keeps figures. It stops early when the window closes, a stop signal arrives or the sink
// fails; the frames drawn by then are written before it returns; finishing the sink is the
// caller's.
// Use: runCaptureLoop(plan, showClockZero, show, sink, [&](const FrameReport& f) { ... });
#pragma once
#include "capture_show.h"
#include "frame_sink.h"
#include <functional>
#include <string>

// Wall seconds of a frame's parts.
struct FrameTimes {
    double update = 0;    // the show's update: field passes or the soft-body step
    double draw = 0;      // the show's draw
    double readBack = 0;  // written frames only
    double write = 0;     // written frames only: waiting for the writer thread to take a frame
};

struct FrameReport {
    long frame = 0;  // counts the run-in frames and then the written ones, from 0
    bool written = false;
    float showTime = 0;
    FrameTimes times;
    int passes = 0;  // field passes the frame's update ran
};

struct CaptureLoopResult {
    int written = 0;    // frames the sink took
    std::string error;  // why the sink refused a frame; empty otherwise
};

// `showClockZero` is what startShowForCapture returned.
CaptureLoopResult runCaptureLoop(const CapturePlan& plan, double showClockZero, TimedShow& show, FrameSink& sink,
                                 const std::function<void(const FrameReport&)>& onFrame);

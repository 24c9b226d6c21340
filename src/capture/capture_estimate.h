// How long the rest of a capture will take: the work ahead, from the show's frame plans at the
// capture's frame rate, priced at what the same kinds of work have cost so far. The cost of a
// field pass differs widely between machines and field paths, and the passes a second of show
// time needs differ tenfold between the show's parts, so neither a fixed price nor the mean
// frame so far will do.
// Use: CaptureCosts costs; per frame noteFrameCost(costs, report);
//      estimateSecondsLeft(captureWorkAhead(plan, framesDone), costs)
#pragma once
#include "capture_loop.h"
#include "capture_options.h"
#include "phase_table.h"

// Entries of the per-phase arrays below: one per ShowPhase, the soft-body entry unused.
inline int phaseIndex(ShowPhase phase) { return static_cast<int>(phase); }

// The work of some frames of a capture.
struct CaptureWork {
    double passes[showPhaseCount] = {};  // field passes in each phase
    long fieldFrames = 0;      // frames that step a field and draw it
    long softBodyFrames = 0;   // frames of the soft-body scene
    long writtenFrames = 0;    // frames read back and written out
};

// The work of the plan's frames from `framesDone` on: the show's frame plans from the
// capture's first frame, as the show starts them, each frame 1/fps long.
CaptureWork captureWorkAhead(const CapturePlan& plan, long framesDone);

// What the work so far cost, in wall seconds.
struct CaptureCosts {
    CaptureWork done;
    double passSeconds[showPhaseCount] = {};  // the field frames' updates, by phase
    double fieldFrameSeconds = 0;    // the field frames' draws
    double softBodyFrameSeconds = 0; // the soft-body frames' updates and draws
    double writeSeconds = 0;         // reading back and writing the written frames
};

// The frame's passes as the show reports it ran them.
void noteFrameCost(CaptureCosts& costs, const FrameReport& frame);

// Seconds the work ahead will take at the costs so far; -1 while a kind of work ahead has no
// price yet (no pass measured yet, or no frame at all). A pass costs what the passes of its
// phase have cost (the fields' state and shaders make them differ), and what all passes have
// until its phase is seen; a frame kind not seen yet is priced like the other kind; writing,
// before the first written frame, as nothing.
double estimateSecondsLeft(const CaptureWork& ahead, const CaptureCosts& costs);

// What one frame of the show does, decided from the show time, the frame's length and the
// speed it starts with: the phase, the field passes and the soft-body steps, and what the
// speed and the soft bodies' carried ticks are after it. ofApp::update carries a plan out;
// the capture sums the plans of the frames ahead to tell how long it has left.
// Use: const FramePlan plan = planFrame(showTime, frameStep, {timeStep, stepsPerFrame}, softBodyTicks);
#pragma once
#include "fields/field_passes.h"
#include "phase_table.h"

constexpr int maxSoftBodyStepsPerFrame = 4;

struct FramePlan {
    ShowPhase phase = ShowPhase::FirstReactionDiffusion;
    FieldSpeed speedAfter = startSpeed;  // the speed the next frame starts with
    // Reaction-diffusion phases: `repetitions` times these passes (at the speed the table
    // gives the first phase after its passes, the second before them).
    PassSteps reactionDiffusion;
    int repetitions = 0;
    int smoothLifePasses = 0;   // their steps follow the music, known only when they run
    int softBodySteps = 0;      // one a frame, or 0 to 4 where that keeps the bodies within a tick
    float softBodyTicksAfter = 0;  // ticks the bodies are behind after it: within a tick unless capped

    // Field passes of either field the frame runs.
    int fieldPasses() const;
};

FramePlan planFrame(float showTime, float frameStep, FieldSpeed current, float softBodyTicks);

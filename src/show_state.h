// The show's changing state as one value: the clock, the reaction-diffusion speed, the frame's
// length, the flags and the soft bodies' phase values. ofApp holds one and update() carries it
// from frame to frame; starting the show again is assigning a fresh ShowState{}. It belongs
// to the main thread. The fixed values of the time line live with the phase table.
#pragma once
#include "frame_plan.h"
#include "phase_table.h"

struct ShowState {
    float showTime = 0;        // seconds of show time, set at the start of each update
    float showStart = 0;       // elapsed time when the music started; moving it moves the show
    float frameStep = 0;       // the last frame's length in 1/60-second ticks
    float timeStep = startSpeed.timeStep;        // the reaction-diffusion step per pass
    int stepsPerFrame = startSpeed.stepsPerFrame;  // reaction-diffusion repetitions per frame
    bool softSceneActive = false;   // the frame is one of the soft-body scene
    bool softRandomSeeded = false;  // the generator has been reseeded for the soft bodies
    float pressurePhase = 0.01f;    // phase of the soft bodies' pressure modulation
    float softBodyTicks = 0;        // ticks of show time the soft bodies are behind (or ahead)

    // What a frame's plan leaves for the next frame: the speed and the soft bodies' carried ticks.
    void carry(const FramePlan& plan) {
        timeStep = plan.speedAfter.timeStep;
        stepsPerFrame = plan.speedAfter.stepsPerFrame;
        softBodyTicks = plan.softBodyTicksAfter;
    }

    // Moves the show clock `seconds` ahead: right after start-up, the show then stands at `seconds`.
    void moveAhead(float seconds) { showStart -= seconds; }
};

// Which part of the show runs at a show time, and the reaction-diffusion speed table. Plain
// functions of the show time so that tests can call them without a window.
#pragma once

// The soft-body scene's first window; the second runs from softSceneEnd + 3 to + 7.
constexpr float softSceneStart = 242.5f;
constexpr float softSceneEnd = 268.0f;
// The soft bodies' step, whatever the frame's length: they step once per tick.
constexpr float softBodyTimeStep = 0.001f;

enum class ShowPhase {
    SoftBodies,               // (242.5, 268) and (271, 275)
    FirstReactionDiffusion,   // before 110 s
    SmoothLife,               // 110 s up to 131.5 s
    SecondReactionDiffusion,  // from 131.5 s, outside the soft-body windows
};

struct FieldSpeed {
    float timeStep;
    int stepsPerFrame;
};

// What start-up leaves before the table's first row holds.
constexpr FieldSpeed startSpeed{0.3f, 1};

bool inSoftBodyWindow(float showTime);
ShowPhase showPhaseAt(float showTime);

// The phase table's rows for each reaction-diffusion phase; the last row that holds wins,
// and `current` stands where none does.
FieldSpeed firstPhaseSpeed(float showTime, FieldSpeed current);
FieldSpeed secondPhaseSpeed(float showTime);

// The last frame's length in 1/60-second ticks: 60 / (1 / seconds), 0 for a zero length.
float frameStepFromDuration(double seconds);

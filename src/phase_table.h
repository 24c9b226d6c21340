// Which part of the show runs at a show time, and the reaction-diffusion speed table. Plain
// functions of the show time so that tests can call them without a window.
#pragma once

// The moments where one part of the show hands over to the next, each named once: the phase
// table, the compositor's bars and turns and the soft-body scene's slide read them from here.
constexpr float smoothLifeStart = 110.0f;
constexpr float secondReactionDiffusionStart = 131.5f;
// The soft-body scene's two windows, open at both ends.
constexpr float softSceneStart = 242.5f;
constexpr float softSceneEnd = 268.0f;
constexpr float secondSoftSceneStart = 271.0f;
constexpr float secondSoftSceneEnd = 275.0f;
// The soft bodies' step, whatever the frame's length: they step once per tick.
constexpr float softBodyTimeStep = 0.001f;
// Where a run of the whole show stops: the last timed window opens at 361 s, and the show is
// unchanged from shortly after. Scripts ask `capture --print-show-length`.
constexpr float showEnd = 380.0f;

// The show's tick: the frame rate it asks for, and the unit a frame's length is counted in.
constexpr int ticksPerSecond = 60;

enum class ShowPhase {
    SoftBodies,               // (242.5, 268) and (271, 275)
    FirstReactionDiffusion,   // before 110 s
    SmoothLife,               // 110 s up to 131.5 s
    SecondReactionDiffusion,  // from 131.5 s, outside the soft-body windows
};
// The phases above, for arrays indexed by them.
constexpr int showPhaseCount = 4;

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

// The last frame's length in ticks: ticksPerSecond / (1 / seconds), 0 for a zero length.
float frameStepFromDuration(double seconds);

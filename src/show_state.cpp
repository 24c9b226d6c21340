/*
 * Holds the show's global state and returns it to its start. Definitions and reset share the start
 * constants, so a restarted show begins with the values of a fresh one.
 */
#include "show_state.h"
#include "show_random.h"

namespace {
constexpr int startStepsPerFrame = 1;
constexpr float startPressurePhase = 0.01f;
constexpr uint32_t startRandomSeed = 1;  // the C runtime's generator before any srand
}  // namespace

float showTime = 0;
float showStart = 0;
int stepsPerFrame = startStepsPerFrame;
const float softSceneStart = 242.5f;
const float softSceneEnd = 268.0f;
int softSceneActive = 0;
bool lifeReseeded = false;
int softRandomSeeded = 0;
int pingPongIndex = 0;
float pressurePhase = startPressurePhase;

void resetShowState() {
    showTime = 0;
    showStart = 0;
    stepsPerFrame = startStepsPerFrame;
    softSceneActive = 0;
    lifeReseeded = false;
    softRandomSeeded = 0;
    pingPongIndex = 0;
    pressurePhase = startPressurePhase;
    // Reseeding makes the draws after a reset repeat the sequence from the start.
    showSrand(startRandomSeed);
}

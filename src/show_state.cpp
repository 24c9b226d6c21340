#include "show_state.h"

float showTime = 0;
float showStart = 0;
int stepsPerFrame = 1;
const float softSceneStart = 242.5f;
const float softSceneEnd = 268.0f;
int softSceneActive = 0;
bool lifeReseeded = false;
int softRandomSeeded = 0;
int pingPongIndex = 0;
float pressurePhase = 0.01f;

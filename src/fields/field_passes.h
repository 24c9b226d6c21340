// How a frame's length (in 1/60 s ticks) is cut into compute passes of at most one tick each,
// and the smooth-life step that follows the music. A frame counts at most 4 ticks: a machine
// too slow for the passes plays the show slower instead of falling ever further behind.
#pragma once

constexpr float maxTicksPerFrame = 4;
constexpr int maxPassesPerRepetition = 4;

// A frame's length in ticks, at most maxTicksPerFrame (a NaN length counts as the bound).
float boundedTicks(float frameStep);

// The "dt" of each pass of one repetition, in order.
struct PassSteps {
    int count = 0;
    float dt[maxPassesPerRepetition] = {};
};

// One repetition of the reaction-diffusion passes (the frame runs stepsPerFrame of them).
PassSteps reactionDiffusionPasses(float frameStep, float timeStep);
// The smooth-life passes of a frame: half the frame's ticks, at `stepPerTick` each.
PassSteps smoothLifePasses(float frameStep, double stepPerTick);
// s / 20 + 0.025, s the sum of the first bandCount bands (none when bandCount <= 0).
double smoothLifeStepPerTick(const float* spectrum, int bandCount);

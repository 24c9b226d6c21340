/*
 * Cuts a bounded frame length into whole-tick passes followed by one pass for what is left, so the
 * steps of a repetition add up to the frame's share of time.
 */
#include "fields/field_passes.h"

// Written so that a NaN frame length also counts as the cap.
float boundedTicks(float frameStep) { return frameStep < maxTicksPerFrame ? frameStep : maxTicksPerFrame; }

PassSteps reactionDiffusionPasses(float frameStep, float timeStep) {
    PassSteps passes;
    float rest = boundedTicks(frameStep);
    while (rest > 1) {
        passes.dt[passes.count++] = timeStep;
        rest = rest - 1;
    }
    // A rest of exactly 1 ends up here, not in the loop, so 4 ticks fill the four slots without
    // overrunning them; 2.5 ticks give 1, 1 and 0.5 times timeStep.
    passes.dt[passes.count++] = timeStep * rest;
    return passes;
}

PassSteps smoothLifePasses(float frameStep, double stepPerTick) {
    PassSteps passes;
    double rest = 0.5 * boundedTicks(frameStep);
    while (rest > 1) {
        passes.dt[passes.count++] = static_cast<float>(stepPerTick);
        rest = rest - 1;
    }
    passes.dt[passes.count++] = static_cast<float>(stepPerTick * rest);
    return passes;
}

double smoothLifeStepPerTick(const float* spectrum, int bandCount) {
    float sum = 0;
    for (int i = 0; i < bandCount; ++i) sum += spectrum[i];
    return sum / 20.0 + 0.025;
}

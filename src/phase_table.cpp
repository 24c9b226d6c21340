/*
 * Maps show time to a phase and a field speed through fixed thresholds.
 */
#include "phase_table.h"


bool inSoftBodyWindow(float t) {
    return (softSceneStart < t && t < softSceneEnd) || (secondSoftSceneStart < t && t < secondSoftSceneEnd);
}

ShowPhase showPhaseAt(float t) {
    // Tested first, so a soft-body window takes precedence over the field phase around it.
    if (inSoftBodyWindow(t)) return ShowPhase::SoftBodies;
    if (t < smoothLifeStart) return ShowPhase::FirstReactionDiffusion;
    if (t < secondReactionDiffusionStart) return ShowPhase::SmoothLife;
    return ShowPhase::SecondReactionDiffusion;
}

FieldSpeed firstPhaseSpeed(float t, FieldSpeed speed) {
    // The last test that holds wins: 47.5 passes three and gets {1.4, 15}. Up to 45 the given
    // speed is kept, operator changes included.
    if (t > 45) speed = {1.4f, 15};
    if (t > 46) speed = {1.0f, 4};
    if (t > 47) speed = {1.4f, 15};
    if (t > 48) speed = {1.0f, 5};
    return speed;
}

FieldSpeed secondPhaseSpeed(float t) {
    FieldSpeed speed{1.35f, 13};
    if (t > 185) speed = {1.2f, 10};
    if (static_cast<double>(t) > 235.698914) speed = {1.0f, 4};
    if (t > 260) speed = {1.0f, 2};
    return speed;
}

float frameStepFromDuration(double seconds) {
    // Zero is answered before the division; otherwise a duration of two ticks gives 2.
    if (seconds == 0) return 0;
    return static_cast<float>(ticksPerSecond / (1.0 / seconds));
}

#include "frame_plan.h"

int FramePlan::fieldPasses() const {
    const int repeated = repetitions > 0 ? repetitions * reactionDiffusion.count : 0;
    return repeated + smoothLifePasses;
}

FramePlan planFrame(float showTime, float frameStep, FieldSpeed current, float softBodyTicks) {
    FramePlan plan;
    plan.phase = showPhaseAt(showTime);
    plan.speedAfter = current;
    plan.softBodyTicksAfter = softBodyTicks;
    switch (plan.phase) {
    case ShowPhase::SoftBodies: {
        // The frame's ticks, bounded like the fields' passes (a NaN length as the bound), plus
        // those the bodies were already behind. One step a frame while that keeps them within a
        // tick of the show clock; none, or more, only where one would not: on a display a little
        // slower or faster than 60 Hz the bodies then step evenly, and a frame stamp's jitter
        // cannot make a run of frames take now none and now two.
        const float ticks = softBodyTicks + boundedTicks(frameStep);
        int steps = frameStep > 0 ? 1 : 0;
        if (ticks - static_cast<float>(steps) <= -1) steps = 0;
        while (steps < maxSoftBodyStepsPerFrame && ticks - static_cast<float>(steps) >= 1) ++steps;
        plan.softBodySteps = steps;
        plan.softBodyTicksAfter = ticks - static_cast<float>(steps);
        plan.speedAfter.timeStep = softBodyTimeStep;
        break;
    }
    case ShowPhase::FirstReactionDiffusion:
        plan.reactionDiffusion = reactionDiffusionPasses(frameStep, current.timeStep);
        plan.repetitions = current.stepsPerFrame;
        plan.speedAfter = firstPhaseSpeed(showTime, current);
        break;
    case ShowPhase::SmoothLife: plan.smoothLifePasses = smoothLifePasses(frameStep, 1).count; break;
    case ShowPhase::SecondReactionDiffusion:
        plan.speedAfter = secondPhaseSpeed(showTime);
        plan.reactionDiffusion = reactionDiffusionPasses(frameStep, plan.speedAfter.timeStep);
        plan.repetitions = plan.speedAfter.stepsPerFrame;
        break;
    }
    return plan;
}

/*
 * Predicts the remaining capture time by replaying the show's frame plans to count the work ahead,
 * then multiplying each kind of work by its measured average cost. The counts and the costs use
 * the same split into field passes, field frames, soft-body frames and written frames, so a change
 * to one side must be matched on the other. A price of -1 means not measured and has to be
 * replaced or reported before it is multiplied.
 */
#include "capture_estimate.h"
#include "frame_plan.h"
#include "show_state.h"

namespace {
// Seconds per unit of work measured so far; -1 when none was measured.
double price(double seconds, double units) { return units > 0 ? seconds / units : -1; }
}  // namespace

CaptureWork captureWorkAhead(const CapturePlan& plan, long framesDone) {
    CaptureWork work;
    const long total = static_cast<long>(plan.runInFrames()) + plan.frameCount;
    const float frameStep = frameStepFromDuration(1.0 / plan.fps);
    ShowState state;  // the speed and the carried ticks as the show starts them
    for (long k = 0; k < total; ++k) {
        const double t = plan.showClockStart() + static_cast<double>(k) / plan.fps;
        const FramePlan frame =
            planFrame(static_cast<float>(t), frameStep, {state.timeStep, state.stepsPerFrame}, state.softBodyTicks);
        state.carry(frame);
        // Frames already done are still planned and carried above, because later plans depend on
        // the speed and ticks they leave behind.
        if (k < framesDone) continue;
        if (frame.phase == ShowPhase::SoftBodies) {
            ++work.softBodyFrames;
        } else {
            ++work.fieldFrames;
            work.passes[phaseIndex(frame.phase)] += frame.fieldPasses();
        }
        // Run-in frames cost simulation and drawing but no writing: with 30 of them, k = 30 is the
        // first written.
        if (k >= plan.runInFrames()) ++work.writtenFrames;
    }
    return work;
}

void noteFrameCost(CaptureCosts& costs, const FrameReport& frame) {
    const ShowPhase phase = showPhaseAt(frame.showTime);
    if (phase == ShowPhase::SoftBodies) {
        ++costs.done.softBodyFrames;
        costs.softBodyFrameSeconds += frame.times.update + frame.times.draw;
    } else {
        ++costs.done.fieldFrames;
        costs.fieldFrameSeconds += frame.times.draw;
        costs.done.passes[phaseIndex(phase)] += frame.passes;
        // A field frame's update is priced per pass and its draw per frame, since the pass count
        // varies between frames.
        costs.passSeconds[phaseIndex(phase)] += frame.times.update;
    }
    if (frame.written) {
        ++costs.done.writtenFrames;
        costs.writeSeconds += frame.times.readBack + frame.times.write;
    }
}

double estimateSecondsLeft(const CaptureWork& ahead, const CaptureCosts& costs) {
    double allPassSeconds = 0;
    double allPasses = 0;
    for (int p = 0; p < showPhaseCount; ++p) {
        allPassSeconds += costs.passSeconds[p];
        allPasses += costs.done.passes[p];
    }
    // Weighted by passes, not by phase: 2 s over 10 passes and 6 s over 30 give 0.2 s.
    const double perAnyPass = price(allPassSeconds, allPasses);
    double perFieldFrame = price(costs.fieldFrameSeconds, static_cast<double>(costs.done.fieldFrames));
    double perSoftBodyFrame = price(costs.softBodyFrameSeconds, static_cast<double>(costs.done.softBodyFrames));
    if (perFieldFrame < 0) perFieldFrame = perSoftBodyFrame;
    if (perSoftBodyFrame < 0) perSoftBodyFrame = perFieldFrame;
    const double perWrite = costs.done.writtenFrames > 0 ? costs.writeSeconds / costs.done.writtenFrames : 0;

    // Both prices are still -1 here only if neither frame kind was measured, as each has just
    // borrowed from the other.
    if (ahead.fieldFrames + ahead.softBodyFrames > 0 && perFieldFrame < 0) return -1;
    double seconds = ahead.writtenFrames * perWrite;
    for (int p = 0; p < showPhaseCount; ++p) {
        if (ahead.passes[p] <= 0) continue;
        double perPass = price(costs.passSeconds[p], costs.done.passes[p]);
        if (perPass < 0) perPass = perAnyPass;
        if (perPass < 0) return -1;
        seconds += ahead.passes[p] * perPass;
    }
    if (ahead.fieldFrames > 0) seconds += ahead.fieldFrames * perFieldFrame;
    if (ahead.softBodyFrames > 0) seconds += ahead.softBodyFrames * perSoftBodyFrame;
    return seconds;
}

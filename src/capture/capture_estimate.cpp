#include "capture_estimate.h"
#include "fields/field_passes.h"
#include "phase_table.h"

namespace {
// The speeds before the phase table's first row: the values start-up leaves.
constexpr FieldSpeed startSpeed{0.3f, 1};

double frameSeconds(int fps) { return 1.0 / fps; }

// Seconds per unit of work measured so far; -1 when none was measured.
double price(double seconds, double units) { return units > 0 ? seconds / units : -1; }
}  // namespace

int framePasses(double showTime, int fps) {
    const float t = static_cast<float>(showTime);
    const float frameStep = frameStepFromDuration(frameSeconds(fps));
    switch (showPhaseAt(t)) {
    case ShowPhase::SoftBodies:
        return 0;
    case ShowPhase::SmoothLife:
        return smoothLifePasses(frameStep, 1).count;
    case ShowPhase::FirstReactionDiffusion: {
        // This phase applies its table after the passes: a frame runs the speed of the one before.
        const float before = static_cast<float>(showTime - frameSeconds(fps));
        return firstPhaseSpeed(before, startSpeed).stepsPerFrame * reactionDiffusionPasses(frameStep, 1).count;
    }
    case ShowPhase::SecondReactionDiffusion:
        return secondPhaseSpeed(t).stepsPerFrame * reactionDiffusionPasses(frameStep, 1).count;
    }
    return 0;
}

CaptureWork captureWorkAhead(const CapturePlan& plan, long framesDone) {
    CaptureWork work;
    const long total = static_cast<long>(plan.runInFrames) + plan.frameCount;
    for (long k = framesDone < 0 ? 0 : framesDone; k < total; ++k) {
        const double t = plan.clockStart + static_cast<double>(k) / plan.fps;
        const int passes = framePasses(t, plan.fps);
        if (showPhaseAt(static_cast<float>(t)) == ShowPhase::SoftBodies) {
            ++work.softBodyFrames;
        } else {
            ++work.fieldFrames;
            work.passes[phaseIndex(showPhaseAt(static_cast<float>(t)))] += passes;
        }
        if (k >= plan.runInFrames) ++work.writtenFrames;
    }
    return work;
}

void noteFrameCost(CaptureCosts& costs, const FrameReport& frame, int fps) {
    const ShowPhase phase = showPhaseAt(frame.showTime);
    if (phase == ShowPhase::SoftBodies) {
        ++costs.done.softBodyFrames;
        costs.softBodyFrameSeconds += frame.times.update + frame.times.draw;
    } else {
        ++costs.done.fieldFrames;
        costs.fieldFrameSeconds += frame.times.draw;
        costs.done.passes[phaseIndex(phase)] += framePasses(frame.showTime, fps);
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
    const double perAnyPass = price(allPassSeconds, allPasses);
    double perFieldFrame = price(costs.fieldFrameSeconds, static_cast<double>(costs.done.fieldFrames));
    double perSoftBodyFrame = price(costs.softBodyFrameSeconds, static_cast<double>(costs.done.softBodyFrames));
    if (perFieldFrame < 0) perFieldFrame = perSoftBodyFrame;
    if (perSoftBodyFrame < 0) perSoftBodyFrame = perFieldFrame;
    const double perWrite = costs.done.writtenFrames > 0 ? costs.writeSeconds / costs.done.writtenFrames : 0;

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

#include "capture_loop.h"
#include "composed_frame.h"
#include "stop_signals.h"
#include <chrono>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }
}  // namespace

CaptureLoopResult runCaptureLoop(const CapturePlan& plan, double showClockZero, TimedShow& show, FrameSink& sink,
                                 const std::function<void(const FrameReport&)>& onFrame) {
    CaptureLoopResult result;
    FrameReport report;
    for (int i = 0; i < plan.runInFrames() && !stopSignal(); ++i) {
        if (!ofRunFrame()) return result;
        report.showTime = show.state.showTime;
        report.times = {show.lastUpdateSeconds, show.lastDrawSeconds, 0, 0};
        report.passes = show.passesRun();
        onFrame(report);
        ++report.frame;
    }

    std::vector<unsigned char> rgb(static_cast<size_t>(plan.width) * plan.height * 3);
    report.written = true;
    while (result.written < plan.frameCount && !stopSignal()) {
        double readBack = 0;
        const bool open = ofRunFrame([&] {
            const Clock::time_point start = Clock::now();
            if (!takeComposedFrame(show, rgb.data(), plan.width, plan.height)) ofReadFramePixels(rgb.data());
            readBack = secondsSince(start);
        });
        if (!open) return result;
        const Clock::time_point writeStart = Clock::now();
        const double trackSeconds = ofGetElapsedTimed() - showClockZero;
        if (!sink.write({rgb.data(), result.written, trackSeconds}, result.error)) return result;
        ++result.written;
        report.showTime = show.state.showTime;
        report.times = {show.lastUpdateSeconds, show.lastDrawSeconds, readBack, secondsSince(writeStart)};
        report.passes = show.passesRun();
        onFrame(report);
        ++report.frame;
    }
    return result;
}

#include "capture_loop.h"
#include "composed_frame.h"
#include "show_state.h"
#include "stop_signals.h"
#include <chrono>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }
}  // namespace

CaptureLoopResult runCaptureLoop(const CaptureLoopDesc& desc, TimedShow& show, FrameSink& sink,
                                 const std::function<void(const FrameReport&)>& onFrame) {
    CaptureLoopResult result;
    FrameReport report;
    for (int i = 0; i < desc.runInFrames && !stopSignal(); ++i) {
        if (!ofRunFrame()) return result;
        report.showTime = showTime;
        report.times = {show.lastUpdateSeconds, show.lastDrawSeconds, 0, 0};
        onFrame(report);
        ++report.frame;
    }

    std::vector<unsigned char> rgb(static_cast<size_t>(desc.width) * desc.height * 3);
    report.written = true;
    while (result.written < desc.frameCount && !stopSignal()) {
        double readBack = 0;
        const bool open = ofRunFrame([&] {
            const Clock::time_point start = Clock::now();
            if (!takeComposedFrame(show, rgb.data(), desc.width, desc.height)) ofReadFramePixels(rgb.data());
            readBack = secondsSince(start);
        });
        if (!open) return result;
        const Clock::time_point writeStart = Clock::now();
        const double trackSeconds = ofGetElapsedTimed() - desc.showClockZero;
        if (!sink.write({rgb.data(), result.written, trackSeconds}, result.error)) return result;
        ++result.written;
        report.showTime = showTime;
        report.times = {show.lastUpdateSeconds, show.lastDrawSeconds, readBack, secondsSince(writeStart)};
        onFrame(report);
        ++report.frame;
    }
    return result;
}

#include "capture_loop.h"
#include "capture_clock.h"
#include "composed_frame.h"
#include "frame_writer.h"
#include "stop_signals.h"

namespace {
// Frames drawn ahead of the writer at most: enough to ride out a slow frame on either side,
// few enough to stay small (6 MB each at 1920 x 1080).
constexpr int framesWaitingToBeWritten = 4;
}  // namespace

CaptureLoopResult runCaptureLoop(const CapturePlan& plan, double showClockZero, TimedShow& show, FrameSink& sink,
                                 const std::function<void(const FrameReport&)>& onFrame) {
    CaptureLoopResult result;
    FrameReport report;
    for (int i = 0; i < plan.runInFrames() && !stopSignal(); ++i) {
        if (!ofRunFrame()) return result;
        report.showTime = show.showTime();
        report.times = {show.lastUpdateSeconds, show.lastDrawSeconds, 0, 0};
        report.passes = show.passesRun();
        onFrame(report);
        ++report.frame;
    }

    // Frames wait for the writer in a few buffers: drawing goes on while one is written.
    FrameWriter writer(static_cast<size_t>(plan.width) * plan.height * 3, framesWaitingToBeWritten,
                       [&](const CapturedFrame& frame, std::string& error) { return sink.write(frame, error); });
    report.written = true;
    for (int index = 0; index < plan.frameCount && !stopSignal(); ++index) {
        // Waiting here for a free buffer is what writing costs beyond the drawing it overlaps.
        const CaptureClock::time_point waitStart = CaptureClock::now();
        unsigned char* rgb = writer.nextBuffer();
        const double waited = secondsSince(waitStart);
        if (!rgb) break;
        double readBack = 0;
        const bool open = ofRunFrame([&] {
            const CaptureClock::time_point start = CaptureClock::now();
            if (!takeComposedFrame(show, rgb, plan.width, plan.height)) ofReadFramePixels(rgb);
            readBack = secondsSince(start);
        });
        if (!open) break;
        writer.submit(index, ofGetElapsedTimed() - showClockZero);
        report.showTime = show.showTime();
        report.times = {show.lastUpdateSeconds, show.lastDrawSeconds, readBack, waited};
        report.passes = show.passesRun();
        onFrame(report);
        ++report.frame;
    }
    writer.finish(result.error);
    result.written = writer.framesWritten();
    return result;
}

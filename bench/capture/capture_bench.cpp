// Where a capture's time goes for one stretch of the show at one size: milliseconds per frame
// in update (the field passes, or the soft-body step), in draw (the compositor, or the
// soft-body scene), in reading the frame back and in waiting for the writer thread, which
// encodes the frames (PNG files, or the pipe into ffmpeg, whose own work runs beside) while
// the next ones are drawn, and the frames per second of the whole capture.
// The processor time per frame, of the capture (all its renderer's threads) and of ffmpeg,
// tells what the machine could do were it not busy with anything else.
// Takes the capture program's arguments; run from bin/ (run_capture_bench.sh runs the set).
// Use: build/bench/capture/capture --out /tmp/b.mp4 --start 200 --run-in 0 --frames 30 --size 1280x720
#include "capture_loop.h"
#include "capture_options.h"
#include "softbody/show_bodies.h"
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

namespace {
using Clock = std::chrono::steady_clock;

// Frames rendered before the measured ones: the first draws compile shaders and the first
// smooth-life frame seeds its field.
constexpr int warmUpFrames = 5;

double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

// User and system time of this process, or of its finished children.
double processorSeconds(int who) {
    rusage usage{};
    getrusage(who, &usage);
    return usage.ru_utime.tv_sec + usage.ru_stime.tv_sec + (usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

int stop(const std::string& why, int code) {
    std::fprintf(stderr, "bench/capture: %s\n", why.c_str());
    return code;
}
}  // namespace

int main(int argc, char** argv) {
    const CapturePlanResult parsed = parseCaptureOptions({argv + 1, argv + argc});
    if (!parsed.error.empty() || parsed.plan.helpAsked) {
        std::fprintf(stderr, "bench/capture: %s\n%s", parsed.error.c_str(), captureUsage().c_str());
        return 2;
    }
    const CapturePlan& o = parsed.plan;
    FrameSink sink;
    std::string error;
    if (!sink.open(o, error)) return stop(error, 2);

    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto show = std::make_shared<TimedShow>(readBodyMesh(showMeshFile));
    TimedShow& timed = *show;
    // The warm-up frames run before the run-in, unwritten.
    CapturePlan plan = o;
    plan.runInSeconds += static_cast<double>(warmUpFrames) / o.fps;
    const double showClockZero = startShowForCapture(std::move(show), plan);

    FrameTimes sum;
    Clock::time_point start{};
    double processorStart = 0;
    const CaptureLoopResult ran = runCaptureLoop(plan, showClockZero, timed, sink, [&](const FrameReport& frame) {
        if (frame.frame + 1 == plan.runInFrames()) {
            start = Clock::now();
            processorStart = processorSeconds(RUSAGE_SELF);
        }
        if (!frame.written) return;
        sum.update += frame.times.update;
        sum.draw += frame.times.draw;
        sum.readBack += frame.times.readBack;
        sum.write += frame.times.write;
    });
    if (!ran.error.empty()) return stop(ran.error, 1);
    const Clock::time_point flushStart = Clock::now();
    if (!sink.finish(error)) return stop(error, 1);
    const double flushSeconds = since(flushStart);
    const double wallSeconds = since(start);
    const double captureProcessor = processorSeconds(RUSAGE_SELF) - processorStart;
    const double encoderProcessor = processorSeconds(RUSAGE_CHILDREN);

    const double perFrame = 1000.0 / o.frameCount;
    std::printf("fps %.2f update %.1f draw %.1f readback %.1f encode %.1f flush %.0f cpu %.0f ffmpeg-cpu %.0f\n",
                o.frameCount / wallSeconds, sum.update * perFrame, sum.draw * perFrame, sum.readBack * perFrame,
                sum.write * perFrame, flushSeconds * 1000, captureProcessor * perFrame, encoderProcessor * perFrame);
    ofExitApp();
    return 0;
}

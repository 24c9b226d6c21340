// Where a capture's time goes for one stretch of the show at one size: milliseconds per frame
// in update (the field passes, or the soft-body step), in draw (the compositor, or the
// soft-body scene), in reading the frame back and in encoding it (PNG files, or the pipe
// into ffmpeg, whose own work runs beside), and the frames per second of the whole capture.
// The processor time per frame, of the capture (all its renderer's threads) and of ffmpeg,
// tells what the machine could do were it not busy with anything else.
// Takes the capture program's arguments; run from bin/ (run_capture_bench.sh runs the set).
// Use: capture_bench --out /tmp/b.mp4 --start 200 --run-in 0 --frames 30 --size 1280x720
#include "capture_options.h"
#include "capture_show.h"
#include "frame_directory.h"
#include "ofApp.h"
#include "video_encoder.h"
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <epoxy/gl.h>
#include <sys/resource.h>
#include <vector>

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

// The show with its update and draw timed to the end of their GPU work.
class TimedApp : public ofApp {
public:
    void update() override {
        const Clock::time_point start = Clock::now();
        ofApp::update();
        glFinish();
        if (measuring) updateSeconds += since(start);
    }
    void draw() override {
        const Clock::time_point start = Clock::now();
        ofApp::draw();
        glFinish();
        if (measuring) drawSeconds += since(start);
    }

    bool measuring = false;
    double updateSeconds = 0;
    double drawSeconds = 0;
};
}  // namespace

int main(int argc, char** argv) {
    const CaptureOptionsResult parsed = parseCaptureOptions({argv + 1, argv + argc});
    if (!parsed.error.empty() || parsed.options.helpAsked) {
        std::fprintf(stderr, "capture_bench: %s\n%s", parsed.error.c_str(), captureUsage);
        return 2;
    }
    const CaptureOptions& o = parsed.options;
    const bool toVideo = o.target == CaptureTarget::Video;
    FrameDirectory frames;
    VideoEncoder video;
    std::string error;
    if (!(toVideo ? video.prepare(o.outPath, error) : frames.open(o.outPath, error))) {
        std::fprintf(stderr, "capture_bench: %s\n", error.c_str());
        return 2;
    }

    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto app = std::make_shared<TimedApp>();
    TimedApp& timed = *app;
    startShowForCapture(std::move(app), o.width, o.height, o.fps, o.showClockStart() - static_cast<double>(warmUpFrames) / o.fps);
    for (int i = 0; i < o.runInFrames() + warmUpFrames; ++i) ofRunFrame();

    std::vector<unsigned char> rgb(static_cast<size_t>(o.width) * o.height * 3);
    EncoderSettings settings;
    settings.width = o.width;
    settings.height = o.height;
    settings.fps = o.fps;
    settings.container = o.container;
    if (toVideo && !video.start(settings, error)) {
        std::fprintf(stderr, "capture_bench: %s\n", error.c_str());
        return 1;
    }

    double readBackSeconds = 0;
    double encodeSeconds = 0;
    timed.measuring = true;
    const Clock::time_point start = Clock::now();
    const double processorStart = processorSeconds(RUSAGE_SELF);
    for (int i = 0; i < o.frameCount; ++i) {
        ofRunFrame([&] {
            const Clock::time_point readStart = Clock::now();
            ofReadFramePixels(rgb.data());
            readBackSeconds += since(readStart);
        });
        const Clock::time_point encodeStart = Clock::now();
        const bool ok = toVideo ? video.write(rgb.data(), rgb.size(), error)
                                : frames.write(i, rgb.data(), o.width, o.height, error);
        encodeSeconds += since(encodeStart);
        if (!ok) {
            std::fprintf(stderr, "capture_bench: %s\n", error.c_str());
            return 1;
        }
    }
    const Clock::time_point flushStart = Clock::now();
    if (toVideo && !video.finish(error)) {
        std::fprintf(stderr, "capture_bench: %s\n", error.c_str());
        return 1;
    }
    const double flushSeconds = since(flushStart);
    const double wallSeconds = since(start);
    const double captureProcessor = processorSeconds(RUSAGE_SELF) - processorStart;
    const double encoderProcessor = processorSeconds(RUSAGE_CHILDREN);
    timed.measuring = false;

    const double perFrame = 1000.0 / o.frameCount;
    std::printf("fps %.2f update %.1f draw %.1f readback %.1f encode %.1f flush %.0f cpu %.0f ffmpeg-cpu %.0f\n",
                o.frameCount / wallSeconds, timed.updateSeconds * perFrame, timed.drawSeconds * perFrame,
                readBackSeconds * perFrame, encodeSeconds * perFrame, flushSeconds * 1000, captureProcessor * perFrame,
                encoderProcessor * perFrame);
    ofExitApp();
    return 0;
}

// bin/capture: runs the show's own ofApp on a hidden window with a virtual clock and writes
// its frames as PNG files or, through ffmpeg, as a video with the music. Every frame lasts
// exactly 1/fps of show time however long it takes to render, so a capture is the same on
// every machine. Runs from bin/ like the show.
#include "capture_estimate.h"
#include "capture_loop.h"
#include "capture_options.h"
#include "capture_show.h"
#include "frame_sink.h"
#include "progress_meter.h"
#include "show_assets.h"
#include "softbody/show_bodies.h"
#include "stop_signals.h"
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {
constexpr int refusedCode = 2;
constexpr int failedCode = 1;

int refuse(const std::string& why) {
    std::fprintf(stderr, "capture: %s\n", why.c_str());
    return refusedCode;
}

int fail(const std::string& why) {
    std::fprintf(stderr, "capture: %s\n", why.c_str());
    return failedCode;
}

// A capture of the whole show doubles as the check that the soft bodies stay in finite space.
bool staysFinite(const CSoftObject& body) {
    for (const CSoftVertex& v : body.vertices)
        if (!std::isfinite(v.position.x) || !std::isfinite(v.position.y) || !std::isfinite(v.position.z)) return false;
    return true;
}

// The show's track, muxed into videos from where the show was playing it, where the show could
// play it; else none: a damaged track makes a silent video, as it makes a silent show. The
// player has already named the track and why; this line says only what it means for the video.
std::string musicFile(const ofApp& show) {
    if (show.hasMusic()) return ofToDataPath(showTrackPath);
    std::fputs("capture: the video will be silent\n", stderr);
    return {};
}

}  // namespace

int main(int argc, char** argv) {
    installStopSignals();
    const CapturePlanResult parsed = parseCaptureOptions({argv + 1, argv + argc});
    if (!parsed.error.empty()) return refuse(parsed.error + " (see capture --help)");
    const CapturePlan& o = parsed.plan;
    if (o.helpAsked) {
        std::fputs(captureUsage().c_str(), stdout);
        return 0;
    }
    if (o.showLengthAsked) {
        std::printf("%g\n", showEnd);
        return 0;
    }

    // The soft bodies before anything is written: a mesh that cannot make them ends the program here.
    auto show = std::make_shared<TimedShow>(readBodyMesh(showMeshFile));
    TimedShow& timed = *show;
    FrameSink sink;
    std::string error;
    if (!sink.open(o, error)) return refuse(error);

    // A capture makes no sound: the music reaches the video through ffmpeg.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    // Its window is never shown, so it needs no display server: without a choice of the
    // user's, SDL's offscreen driver (X11 where EGL is missing), rather than SDL probing every
    // display server, whose Wayland client complains on standard error when there is none.
    const char* videoDriver = std::getenv("SDL_VIDEODRIVER");
    if (!videoDriver || !*videoDriver) setenv("SDL_VIDEODRIVER", "offscreen,x11", 1);
    const double showClockZero = startShowForCapture(show, o);
    if (ofGetWindowWidth() != o.width || ofGetWindowHeight() != o.height) {
        ofExitApp();
        return refuse("the window came out " + std::to_string(ofGetWindowWidth()) + "x" +
                      std::to_string(ofGetWindowHeight()) + ", not the size asked for");
    }
    if (o.target == CaptureTarget::Video) sink.setMusic(musicFile(timed));

    ProgressMeter progress(stderr, isatty(STDERR_FILENO), static_cast<long>(o.runInFrames()) + o.frameCount);
    CaptureCosts costs;
    const CaptureLoopResult ran = runCaptureLoop(o, showClockZero, timed, sink, [&](const FrameReport& frame) {
        noteFrameCost(costs, frame);
        const long done = frame.frame + 1;
        if (!o.quiet)
            progress.update(frame.written ? "writing" : "run-in", done,
                            [&] { return estimateSecondsLeft(captureWorkAhead(o, done), costs); });
    });
    progress.finish();
    ofExitApp();
    // An unfinished video is abandoned as the sink goes out of scope.
    if (!ran.error.empty())
        return fail(o.target == CaptureTarget::FrameDirectory ? ran.error + "; " + framesKept(o.outPath, ran.written)
                                                              : ran.error);
    if (!sink.finish(error)) return fail(error);

    if (!staysFinite(timed.softBodyA) || !staysFinite(timed.softBodyB)) return fail("a soft body left finite space");

    const bool complete = ran.written == o.frameCount;
    if (!complete || !o.quiet)
        std::fprintf(stderr, "capture: wrote %d of %d frames to %s\n", ran.written, o.frameCount, o.outPath.c_str());
    if (complete) return 0;
    if (const int signal = stopSignal()) return 128 + signal;
    return failedCode;
}

// bin/capture: runs the show's own ofApp on a hidden window with a virtual clock and writes
// its frames as PNG files or, through ffmpeg, as a video with the music. Every frame lasts
// exactly 1/fps of show time however long it takes to render, so a capture is the same on
// every machine. Runs from bin/ like the show.
#include "capture_options.h"
#include "capture_show.h"
#include "frame_directory.h"
#include "ofApp.h"
#include "progress_meter.h"
#include "show_state.h"
#include "softbody/CSoftObject.h"
#include "stop_signals.h"
#include "video_encoder.h"
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <vector>

namespace {
// The show's track, muxed into videos from where the show was playing it.
const char* const musicAsset = "data/Belkorin-Techno-1k-tempo-116-minus 6.mp3";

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

std::string musicFile() {
    const std::string path = ofToDataPath(musicAsset);
    std::error_code missing;
    return std::filesystem::is_regular_file(path, missing) ? path : std::string();
}
}  // namespace

int main(int argc, char** argv) {
    installStopSignals();
    const CaptureOptionsResult parsed = parseCaptureOptions({argv + 1, argv + argc});
    if (!parsed.error.empty()) return refuse(parsed.error + " (see capture --help)");
    const CaptureOptions& o = parsed.options;
    if (o.helpAsked) {
        std::fputs(captureUsage, stdout);
        return 0;
    }

    const bool toVideo = o.target == CaptureTarget::Video;
    FrameDirectory frames;
    VideoEncoder video;
    std::string error;
    if (!(toVideo ? video.prepare(o.outPath, error) : frames.open(o.outPath, error))) return refuse(error);

    // A capture makes no sound: the music reaches the video through ffmpeg.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto show = std::make_shared<ofApp>();
    show->fieldPathRequest = o.fields;
    const double showClockZero = startShowForCapture(show, o.width, o.height, o.fps, o.showClockStart());
    if (ofGetWindowWidth() != o.width || ofGetWindowHeight() != o.height) {
        ofExitApp();
        return refuse("the window came out " + std::to_string(ofGetWindowWidth()) + "x" +
                      std::to_string(ofGetWindowHeight()) + ", not the size asked for");
    }
    const std::string music = toVideo ? musicFile() : std::string();
    if (toVideo && music.empty())
        std::fprintf(stderr, "capture: no music at %s; the video will be silent\n", ofToDataPath(musicAsset).c_str());

    const int runIn = o.runInFrames();
    const long total = static_cast<long>(runIn) + o.frameCount;
    ProgressMeter progress(stderr, isatty(STDERR_FILENO), total);
    long done = 0;
    bool windowOpen = true;
    auto stopOnFailure = [&progress](const std::string& why) {
        progress.finish();
        ofExitApp();
        return fail(why);  // the encoder, if any, is abandoned as it goes out of scope
    };

    for (int i = 0; i < runIn && windowOpen && !stopSignal(); ++i) {
        windowOpen = ofRunFrame();
        if (windowOpen && !o.quiet) progress.update("run-in", ++done);
    }

    std::vector<unsigned char> rgb(static_cast<size_t>(o.width) * o.height * 3);
    int written = 0;
    while (written < o.frameCount && windowOpen && !stopSignal()) {
        windowOpen = ofRunFrame([&rgb] { ofReadFramePixels(rgb.data()); });
        if (!windowOpen) break;
        if (toVideo && !video.started()) {
            // The video's sound starts where the show's track was at this frame.
            EncoderSettings settings;
            settings.width = o.width;
            settings.height = o.height;
            settings.fps = o.fps;
            settings.container = o.container;
            settings.musicPath = music;
            settings.musicOffsetSeconds = ofGetElapsedTimed() - showClockZero;
            if (!video.start(settings, error)) return stopOnFailure(error);
        }
        const bool ok = toVideo ? video.write(rgb.data(), rgb.size(), error)
                                : frames.write(written, rgb.data(), o.width, o.height, error);
        if (!ok) return stopOnFailure(error);
        ++written;
        if (!o.quiet) progress.update("writing", ++done);
    }
    progress.finish();
    ofExitApp();

    if (toVideo) {
        if (video.started()) {
            if (!video.finish(error)) return fail(error);
        } else {
            video.abandon();
        }
    }

    if (!staysFinite(softBodyA) || !staysFinite(softBodyB)) return fail("a soft body left finite space");

    const bool complete = written == o.frameCount;
    if (!complete || !o.quiet)
        std::fprintf(stderr, "capture: wrote %d of %d frames to %s\n", written, o.frameCount, o.outPath.c_str());
    if (complete) return 0;
    if (const int signal = stopSignal()) return 128 + signal;
    return failedCode;
}

// The capture program's command line, read into the one plan of a capture: what to render,
// at what size and rate, and where to. The frame sink, the frame loop and the time-left
// estimate all read it. A plain function of the arguments so that tests check every rule
// without a window. The options are one table (capture_options.cpp) that the parser and the
// usage both read.
#pragma once
#include "fields/field_path.h"
#include "phase_table.h"
#include <string>
#include <vector>

enum class CaptureTarget { FrameDirectory, Video };
enum class VideoContainer { None, Mp4, Matroska, WebM };

// The x264 encoder's speed preset and constant rate factor for .mp4 and .mkv videos, chosen by
// measurement against the lossless frames (docs/capture.md): the fastest preset that keeps the
// picture of the medium preset at 18 (PSNR no more than 0.5 dB lower) in at most one and a half
// times its file; this one keeps it in 1.27 times the file for 0.57 times the encoder's work.
constexpr const char* defaultVideoPreset = "superfast";
constexpr int defaultVideoQuality = 19;
// x264's constant rate factors: 0 is lossless, higher is smaller and worse.
constexpr int bestVideoQuality = 0;
constexpr int worstVideoQuality = 51;

struct CapturePlan {
    std::string outPath;
    CaptureTarget target = CaptureTarget::FrameDirectory;
    VideoContainer container = VideoContainer::None;
    double startSeconds = 0;  // show time of the first written frame
    double runInSeconds = 0;  // show time simulated, unwritten, before it
    int frameCount = 0;       // frames written
    int fps = ticksPerSecond;
    int width = 1920;
    int height = 1080;
    FieldPathRequest fields = FieldPathRequest::Auto;  // where the fields are stepped
    std::string videoPreset = defaultVideoPreset;      // x264's, for .mp4 and .mkv
    int videoQuality = defaultVideoQuality;            // x264's constant rate factor
    bool quiet = false;
    bool helpAsked = false;        // --help: print the usage and do nothing else
    bool showLengthAsked = false;  // --print-show-length: print showEnd and do nothing else

    // Frames simulated before the first written one.
    int runInFrames() const;
    // Where the show clock starts: frame k (from 0, run-in included) is at show time
    // showClockStart() + k / fps.
    double showClockStart() const { return startSeconds - runInSeconds; }
};

struct CapturePlanResult {
    CapturePlan plan;
    std::string error;  // empty when the arguments are sound; else one line saying why
};

// `args` excludes the program name.
CapturePlanResult parseCaptureOptions(const std::vector<std::string>& args);

// The usage --help prints, from the options' table.
const std::string& captureUsage();

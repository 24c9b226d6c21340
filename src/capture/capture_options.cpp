#include "capture_options.h"
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <set>

const char* const captureUsage =
    "usage: capture --out PATH [--start SECONDS] [--run-in SECONDS] [--frames N | --duration SECONDS]\n"
    "               [--fps N] [--size WxH] [--fields auto|gpu|cpu] [--preset NAME] [--quality N] [--quiet]\n"
    "       capture --print-show-length\n"
    "  --out PATH           a folder for frame-000000.png, ... or a video ending in .mp4, .mkv or .webm\n"
    "                       (other video endings, like .avi or .mov, are refused)\n"
    "  --start SECONDS      show time of the first frame written (default 0)\n"
    "  --run-in SECONDS     show time simulated, unwritten, before it (default: all of --start)\n"
    "  --frames N           frames to write (default: up to 380 s of show time)\n"
    "  --duration SECONDS   or as seconds of show time\n"
    "  --fps N              frames per second of show time (default 60)\n"
    "  --size WxH           the window the show draws into (default 1920x1080)\n"
    "  --fields WHERE       step the fields with the shaders (gpu) or the processor (cpu); auto takes\n"
    "                       the processor on a software renderer (default auto)\n"
    "  --preset NAME        x264's speed for .mp4 and .mkv: ultrafast, superfast, veryfast, faster, fast,\n"
    "                       medium, slow, slower or veryslow; slower gives a smaller file (default\n"
    "                       superfast)\n"
    "  --quality N          x264's constant rate factor for .mp4 and .mkv, 0 (lossless) to 51; lower\n"
    "                       looks better and makes a larger file (default 19)\n"
    "  --quiet              no progress on standard error\n"
    "  --print-show-length  print the show time a capture runs to by default, in seconds, and exit\n";

namespace {
constexpr double longestSeconds = 24 * 3600;
constexpr int mostFrames = 10'000'000;
constexpr int highestFps = 240;
constexpr int largestSide = 16384;

bool isDecimal(const std::string& text) {
    bool digit = false;
    bool point = false;
    for (char c : text) {
        if (std::isdigit(static_cast<unsigned char>(c))) {
            digit = true;
        } else if (c == '.' && !point) {
            point = true;
        } else {
            return false;
        }
    }
    return digit;
}

// Whole numbers only, short enough not to overflow.
bool readCount(const std::string& text, int& value) {
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    value = std::atoi(text.c_str());
    return true;
}

std::string readSeconds(const std::string& name, const std::string& text, double& value) {
    if (!text.empty() && text[0] == '-') return name + " must not be negative";
    if (!isDecimal(text)) return name + " takes seconds, like 12 or 12.5, not '" + text + "'";
    value = std::strtod(text.c_str(), nullptr);
    if (value > longestSeconds) return name + " is longer than a day";
    return {};
}

std::string readSize(const std::string& text, int& width, int& height) {
    const std::string bad = "--size takes WIDTHxHEIGHT, like 1280x720, not '" + text + "'";
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return bad;
    if (!readCount(text.substr(0, x), width) || !readCount(text.substr(x + 1), height)) return bad;
    if (width < 1 || height < 1 || width > largestSide || height > largestSide)
        return "--size must be between 1x1 and " + std::to_string(largestSide) + "x" + std::to_string(largestSide);
    return {};
}

std::string readFieldPath(const std::string& text, FieldPathRequest& request) {
    if (fieldPathRequestNamed(text, request)) return {};
    return "--fields takes auto, gpu or cpu, not '" + text + "'";
}

const char* const x264Presets[] = {"ultrafast", "superfast", "veryfast", "faster", "fast",
                                   "medium",    "slow",      "slower",   "veryslow"};

std::string readPreset(const std::string& text, std::string& preset) {
    for (const char* name : x264Presets)
        if (text == name) {
            preset = text;
            return {};
        }
    return "--preset takes ultrafast, superfast, veryfast, faster, fast, medium, slow, slower or veryslow, not '" +
           text + "'";
}

bool endsWith(const std::string& text, const std::string& suffix) {
    if (text.size() < suffix.size()) return false;
    for (size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[text.size() - suffix.size() + i])) != suffix[i]) return false;
    return true;
}

// Endings of video formats that the capture does not write: a path ending so is a mistake,
// not the name of a folder of PNG frames.
const char* const unwrittenVideoEndings[] = {
    ".3g2", ".3gp", ".asf", ".avi", ".divx", ".f4v", ".flv", ".gif", ".h264", ".hevc", ".m2t", ".m2ts", ".m2v",
    ".m4v", ".mjpeg", ".mov", ".mpe", ".mpeg", ".mpg", ".mts", ".mxf", ".nut", ".ogv", ".qt", ".rm", ".rmvb",
    ".ts", ".vob", ".wmv", ".y4m",
};

std::string unwrittenVideoEnding(const std::string& path) {
    for (const char* ending : unwrittenVideoEndings)
        if (endsWith(path, ending)) return ending;
    return {};
}

VideoContainer containerOf(const std::string& path) {
    if (endsWith(path, ".mp4")) return VideoContainer::Mp4;
    if (endsWith(path, ".mkv")) return VideoContainer::Matroska;
    if (endsWith(path, ".webm")) return VideoContainer::WebM;
    return VideoContainer::None;
}

int framesIn(double seconds, int fps) { return static_cast<int>(std::lround(seconds * fps)); }
}  // namespace

int CapturePlan::runInFrames() const { return framesIn(runInSeconds, fps); }

CapturePlanResult parseCaptureOptions(const std::vector<std::string>& args) {
    CapturePlanResult result;
    CapturePlan& o = result.plan;
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") {
            o.helpAsked = true;
            return result;
        }
        if (arg == "--print-show-length") {
            o.showLengthAsked = true;
            return result;
        }
    }

    const std::set<std::string> withValue = {"--out", "--start", "--run-in", "--frames", "--duration", "--fps", "--size",
                                             "--fields", "--preset", "--quality"};
    std::set<std::string> seen;
    bool runInGiven = false;
    bool framesGiven = false;
    double duration = 0;
    auto fail = [&](const std::string& why) {
        result.error = why;
        return result;
    };

    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        if (name != "--quiet" && !withValue.count(name)) return fail("unknown argument '" + name + "'");
        if (!seen.insert(name).second) return fail(name + " is given twice");
        if (name == "--quiet") {
            o.quiet = true;
            continue;
        }
        if (i + 1 == args.size()) return fail(name + " needs a value");
        const std::string& value = args[++i];
        std::string why;
        if (name == "--out") {
            if (value.empty()) why = "--out needs a path";
            o.outPath = value;
        } else if (name == "--start") {
            why = readSeconds(name, value, o.startSeconds);
        } else if (name == "--run-in") {
            why = readSeconds(name, value, o.runInSeconds);
            runInGiven = true;
        } else if (name == "--duration") {
            why = readSeconds(name, value, duration);
        } else if (name == "--frames") {
            if (!readCount(value, o.frameCount) || o.frameCount < 1 || o.frameCount > mostFrames)
                why = "--frames takes a whole number from 1 to " + std::to_string(mostFrames) + ", not '" + value + "'";
            framesGiven = true;
        } else if (name == "--fps") {
            if (!readCount(value, o.fps) || o.fps < 1 || o.fps > highestFps)
                why = "--fps takes a whole number from 1 to " + std::to_string(highestFps) + ", not '" + value + "'";
        } else if (name == "--size") {
            why = readSize(value, o.width, o.height);
        } else if (name == "--fields") {
            why = readFieldPath(value, o.fields);
        } else if (name == "--preset") {
            why = readPreset(value, o.videoPreset);
        } else if (name == "--quality") {
            if (!readCount(value, o.videoQuality) || o.videoQuality < bestVideoQuality || o.videoQuality > worstVideoQuality)
                why = "--quality takes a whole number from " + std::to_string(bestVideoQuality) + " to " +
                      std::to_string(worstVideoQuality) + ", not '" + value + "'";
        }
        if (!why.empty()) return fail(why);
    }

    if (!seen.count("--out")) return fail("--out PATH is missing (a folder, or a .mp4, .mkv or .webm file)");
    const std::string unwritten = unwrittenVideoEnding(o.outPath);
    if (!unwritten.empty())
        return fail("--out: the capture writes videos as .mp4, .mkv or .webm, not " + unwritten +
                    "; give one of those, or a folder for PNG frames");
    o.container = containerOf(o.outPath);
    o.target = o.container == VideoContainer::None ? CaptureTarget::FrameDirectory : CaptureTarget::Video;
    const bool x264 = o.container == VideoContainer::Mp4 || o.container == VideoContainer::Matroska;
    if (!x264 && (seen.count("--preset") || seen.count("--quality")))
        return fail("--preset and --quality set the .mp4 and .mkv encoder; " +
                    std::string(o.container == VideoContainer::WebM ? "a .webm video" : "PNG frames") + " take neither");

    if (!runInGiven) o.runInSeconds = o.startSeconds;
    if (o.runInSeconds > o.startSeconds) return fail("--run-in must not be longer than --start");

    const bool durationGiven = seen.count("--duration") > 0;
    if (framesGiven && durationGiven) return fail("give --frames or --duration, not both");
    if (durationGiven) {
        o.frameCount = framesIn(duration, o.fps);
        if (o.frameCount < 1) return fail("--duration is shorter than one frame");
        if (o.frameCount > mostFrames) return fail("--duration asks for more than " + std::to_string(mostFrames) + " frames");
    } else if (!framesGiven) {
        o.frameCount = framesIn(showEnd - o.startSeconds, o.fps);
        if (o.frameCount < 1) return fail("--start is past the show's end: give --frames or --duration");
    }
    return result;
}

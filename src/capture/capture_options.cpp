/*
 * Turns a list of argument strings into a filled CapturePlan or a single line of refusal. A first
 * pass looks for options that stand alone, which end the parse at once; a second matches each
 * argument to its table entry, takes its value and lets the entry's `read` function write into the
 * plan through a shared Reading. Rules that depend on several options wait for checkTogether,
 * which runs after that pass, so options may come in any order. Errors travel as strings, empty
 * meaning success, and the first one stops the parse with the plan only partly filled. The usage
 * text and several refusals are composed from the same tables the parsing uses.
 */
#include "capture_options.h"
#include "encoder_command.h"
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <set>

namespace {
constexpr double longestSeconds = 24 * 3600;
// Counts read from the command line pass through readCount, which takes at most nine digits, so a
// limit above 999,999,999 could not be reached.
constexpr int mostFrames = 10'000'000;
constexpr int highestFps = 240;
constexpr int largestSide = 16384;

// The videos the capture writes, by ending; the others are x264's.
struct VideoEnding {
    // Must be in lower case: endsWith lowers the path's characters but not these.
    const char* ending;
    VideoContainer container;
};
constexpr VideoEnding videoEndings[] = {
    {".mp4", VideoContainer::Mp4}, {".mkv", VideoContainer::Matroska}, {".webm", VideoContainer::WebM}};

bool usesX264(VideoContainer container) { return container == VideoContainer::Mp4 || container == VideoContainer::Matroska; }

const char* const x264Presets[] = {"ultrafast", "superfast", "veryfast", "faster", "fast",
                                   "medium",    "slow",      "slower",   "veryslow"};

// "a, b or c"; `last` joins the last two.
template <typename Items, typename Text>
std::string listOf(const Items& items, Text text, const char* last) {
    // With three items the separators are ", " and then `last`, giving ".mp4, .mkv or .webm"; with
    // two only `last` is used, giving ".mp4 and .mkv". std::size lets the same code take the plain
    // arrays and a vector.
    std::string list;
    const size_t count = std::size(items);
    for (size_t i = 0; i < count; ++i) {
        if (i > 0) list += i + 1 == count ? last : ", ";
        list += text(items[i]);
    }
    return list;
}

std::string allVideoEndings() {
    return listOf(videoEndings, [](const VideoEnding& v) { return std::string(v.ending); }, " or ");
}

std::string x264VideoEndings() {
    std::vector<std::string> endings;
    for (const VideoEnding& v : videoEndings)
        if (usesX264(v.container)) endings.push_back(v.ending);
    return listOf(endings, [](const std::string& e) { return e; }, " and ");
}

std::string presetNames() {
    return listOf(x264Presets, [](const char* name) { return std::string(name); }, " or ");
}

std::string number(double value) {
    // %g keeps six significant digits and drops trailing zeros, so 12.50 reads "12.5" and 600
    // reads "600".
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// Accepts digits with at most one point, such as "12", "12.", or ".5". A lone "." fails because no
// digit was seen, and signs, exponents, "inf" and "nan" fail on their first other character, so
// strtod is not handed those forms.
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
    // Nine digits give at most 999,999,999, below the 2,147,483,647 a 32-bit int holds; ten digits
    // could pass it. An empty text has to be refused here, since the loop below would let it
    // through.
    if (text.empty() || text.size() > 9) return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    value = std::atoi(text.c_str());
    return true;
}

std::string readCountIn(const std::string& name, const std::string& text, int lowest, int highest, int& value) {
    // The range is tested only after readCount succeeds, because `value` keeps its earlier content
    // when the text is no number. A number out of range has already been stored by then, so the
    // caller must heed the returned error.
    if (readCount(text, value) && value >= lowest && value <= highest) return {};
    return name + " takes a whole number from " + std::to_string(lowest) + " to " + std::to_string(highest) + ", not '" +
           text + "'";
}

std::string readSeconds(const std::string& name, const std::string& text, double& value) {
    // The minus sign is caught before isDecimal, which would refuse it too but with the less
    // helpful message about the format.
    if (!text.empty() && text[0] == '-') return name + " must not be negative";
    if (!isDecimal(text)) return name + " takes seconds, like 12 or 12.5, not '" + text + "'";
    value = std::strtod(text.c_str(), nullptr);
    // This also refuses a string of digits too long for a double, for which strtod returns
    // infinity.
    if (value > longestSeconds) return name + " is longer than a day";
    return {};
}

std::string readSize(const std::string& name, const std::string& text, int& width, int& height) {
    const std::string bad = name + " takes WIDTHxHEIGHT, like 1280x720, not '" + text + "'";
    // Splits at the first x, so in "1280x720x2" the height text is "720x2", which readCount
    // refuses; "1280x" fails on its empty height.
    const size_t x = text.find_first_of("xX");
    if (x == std::string::npos) return bad;
    if (!readCount(text.substr(0, x), width) || !readCount(text.substr(x + 1), height)) return bad;
    if (width < 1 || height < 1 || width > largestSide || height > largestSide)
        return name + " must be between 1x1 and " + std::to_string(largestSide) + "x" + std::to_string(largestSide);
    return {};
}

bool endsWith(const std::string& text, const std::string& suffix) {
    if (text.size() < suffix.size()) return false;
    // The cast to unsigned char is needed because std::tolower is undefined for negative values,
    // which a plain char can hold for bytes outside ASCII.
    for (size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[text.size() - suffix.size() + i])) != suffix[i]) return false;
    return true;
}

// Returns None for a path with no known video ending, which checkTogether takes to mean a folder
// of PNG frames.
VideoContainer containerOf(const std::string& path) {
    for (const VideoEnding& v : videoEndings)
        if (endsWith(path, v.ending)) return v.container;
    return VideoContainer::None;
}

// The ending of a path's last part, in lower case: ".png" for "out/x.PNG"; empty for "frames",
// ".frames" or "x.png/".
std::string endingOf(const std::string& path) {
    std::string ending = std::filesystem::path(path).extension().string();
    for (char& c : ending) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ending;
}

// Rounds to the nearest frame: at 60 fps, 0.01 s is 0.6 of a frame and gives 1, while 0.008 s is
// 0.48 and gives 0. The largest product the limits allow, 86,400 s at 240 fps, is 20,736,000 and
// fits an int.
int framesIn(double seconds, int fps) { return static_cast<int>(std::lround(seconds * fps)); }

// What reading the arguments gathers beside the plan.
struct Reading {
    // Refers to the plan inside the result being returned, so what an option's `read` stores needs
    // no copying back.
    CapturePlan& plan;
    std::set<std::string> given;  // the options given, by name
    // Held in seconds because --fps may follow --duration on the command line; checkTogether
    // converts it once both are known.
    double durationSeconds = 0;
};

// One option of the command line: the parser reads it and --help describes it from here.
struct CaptureOption {
    const char* name;
    const char* value;  // what it takes, as the help shows it; null for a switch
    std::string help;   // what it does, for --help
    // Reads the option (`value` is empty for a switch) into the plan; a refusal, or empty.
    std::function<std::string(const std::string& name, const std::string& value, Reading& reading)> read;
    // Alone: the program does that alone, whatever else is given (--help, --print-show-length).
    enum class Use { Optional, Required, Alone } use = Use::Optional;
    // A second spelling that optionNamed resolves to the same entry. Messages and the `given` set
    // use `name`, whichever was typed.
    const char* alias = nullptr;
};
using Use = CaptureOption::Use;

const std::vector<CaptureOption>& captureOptions() {
    // Built on the first call and constant afterwards, so the pointers optionNamed returns stay
    // valid while the program runs. The order of the entries is the order in the usage.
    static const std::vector<CaptureOption> options = {
        {"--out", "PATH",
         "a folder for frame-000000.png, ... (one that exists, or a path without an ending or ending in /) or a video ending in " +
             allVideoEndings(),
         [](const std::string& name, const std::string& value, Reading& r) {
             r.plan.outPath = value;
             return value.empty() ? name + " needs a path" : std::string();
         },
         Use::Required},
        {"--start", "SECONDS",
         "show time of the first frame written (default 0), before the show's end at " + number(showEnd) + " s",
         [](const std::string& name, const std::string& value, Reading& r) {
             return readSeconds(name, value, r.plan.startSeconds);
         }},
        {"--run-in", "SECONDS", "show time simulated, unwritten, before it (default: all of --start)",
         [](const std::string& name, const std::string& value, Reading& r) {
             return readSeconds(name, value, r.plan.runInSeconds);
         }},
        {"--frames", "N", "frames to write (default: up to " + number(showEnd) + " s of show time)",
         [](const std::string& name, const std::string& value, Reading& r) {
             return readCountIn(name, value, 1, mostFrames, r.plan.frameCount);
         }},
        {"--duration", "SECONDS", "or as seconds of show time",
         [](const std::string& name, const std::string& value, Reading& r) {
             return readSeconds(name, value, r.durationSeconds);
         }},
        {"--fps", "N", "frames per second of show time (default " + std::to_string(ticksPerSecond) + ")",
         [](const std::string& name, const std::string& value, Reading& r) {
             return readCountIn(name, value, 1, highestFps, r.plan.fps);
         }},
        {"--size", "WxH",
         "the window the show draws into (default " + std::to_string(CapturePlan().width) + "x" +
             std::to_string(CapturePlan().height) + ")",
         [](const std::string& name, const std::string& value, Reading& r) {
             return readSize(name, value, r.plan.width, r.plan.height);
         }},
        {"--fields", "WHERE",
         "step the fields with the shaders (gpu) or the processor (cpu); auto takes the processor on a software "
         "renderer (default auto)",
         [](const std::string& name, const std::string& value, Reading& r) {
             if (fieldPathRequestNamed(value, r.plan.fields)) return std::string();
             return name + " takes auto, gpu or cpu, not '" + value + "'";
         }},
        {"--preset", "NAME",
         "x264's speed for " + x264VideoEndings() + ": " + presetNames() +
             "; slower gives a smaller file (default " + defaultVideoPreset + ")",
         [](const std::string& name, const std::string& value, Reading& r) {
             // Comparing a std::string with a C string compares the characters, so the name must
             // match exactly, case included.
             for (const char* preset : x264Presets)
                 if (value == preset) {
                     r.plan.videoPreset = value;
                     return std::string();
                 }
             return name + " takes " + presetNames() + ", not '" + value + "'";
         }},
        {"--quality", "N",
         "x264's constant rate factor for " + x264VideoEndings() + ", " + std::to_string(bestVideoQuality) +
             " (lossless) to " + std::to_string(worstVideoQuality) +
             "; lower looks better and makes a larger file (default " + std::to_string(defaultVideoQuality) + ")",
         [](const std::string& name, const std::string& value, Reading& r) {
             return readCountIn(name, value, bestVideoQuality, worstVideoQuality, r.plan.videoQuality);
         }},
        {"--quiet", nullptr, "no progress on standard error",
         [](const std::string&, const std::string&, Reading& r) {
             r.plan.quiet = true;
             return std::string();
         }},
        {"--help", nullptr, "print this and exit",
         [](const std::string&, const std::string&, Reading& r) {
             r.plan.helpAsked = true;
             return std::string();
         },
         Use::Alone, "-h"},
        {"--print-show-length", nullptr, "print the show time a capture runs to by default, in seconds, and exit",
         [](const std::string&, const std::string&, Reading& r) {
             r.plan.showLengthAsked = true;
             return std::string();
         },
         Use::Alone},
    };
    return options;
}

// Matches the whole argument, so "--fps=30" is not found: a value has to be an argument of its
// own. Returns null for an unknown name.
const CaptureOption* optionNamed(const std::string& name) {
    for (const CaptureOption& option : captureOptions())
        if (name == option.name || (option.alias && name == option.alias)) return &option;
    return nullptr;
}

// `text` in lines of at most `width` characters, each after `indent` but the first.
std::string wrapped(const std::string& text, size_t indent, size_t width) {
    std::string out;
    // Starts at `indent` because the caller has already filled that much of the first line. With
    // indent 2 and width 8, "ab cd ef" reaches column 4, then 7; "ef" would need 10, so it goes to
    // a new line: "ab cd", then "  ef".
    size_t column = indent;
    size_t at = 0;
    while (at < text.size()) {
        const size_t space = text.find(' ', at);
        const std::string word = text.substr(at, space == std::string::npos ? std::string::npos : space - at);
        at = space == std::string::npos ? text.size() : space + 1;
        // The first test keeps a word longer than the line from causing an empty line before it;
        // such a word is set whole and runs past `width`.
        if (column > indent && column + 1 + word.size() > width) {
            out += "\n" + std::string(indent, ' ');
            column = indent;
        } else if (column > indent) {
            out += ' ';
            ++column;
        }
        out += word;
        column += word.size();
    }
    return out;
}

std::string makeUsage() {
    constexpr size_t width = 100;
    constexpr size_t helpColumn = 23;
    std::string synopsis;
    std::string alone;
    for (const CaptureOption& o : captureOptions()) {
        const std::string form = std::string(o.name) + (o.value ? std::string(" ") + o.value : "");
        // Standalone options go to the second usage line, joined by " | "; of the others, required
        // ones appear bare and optional ones in brackets, as in "[--fps N]".
        if (o.use == Use::Alone)
            alone += (alone.empty() ? "" : " | ") + form;
        else
            synopsis += (synopsis.empty() ? "" : " ") + (o.use == Use::Required ? form : "[" + form + "]");
    }
    // 15 is the length of "usage: capture ", so continued lines align under the first option.
    std::string usage = "usage: capture " + wrapped(synopsis, 15, width) + "\n       capture " + alone + "\n";
    for (const CaptureOption& o : captureOptions()) {
        std::string form = "  " + std::string(o.name) + (o.value ? std::string(" ") + o.value : "");
        if (o.alias) form += ", " + std::string(o.alias);
        // Pads to the help column: "  --out PATH" has 12 characters and gets 11 spaces. A form of
        // 23 or more gets one space, so its help would start further right than wrapped counts.
        form += std::string(form.size() < helpColumn ? helpColumn - form.size() : 1, ' ');
        usage += form + wrapped(o.help, helpColumn, width) + "\n";
    }
    return usage;
}

// The rules between options, once each has been read.
std::string checkTogether(Reading& r) {
    CapturePlan& o = r.plan;
    auto given = [&](const char* name) { return r.given.count(name) > 0; };
    // Runs first because the rules below rely on outPath. The message appends `value`, so a
    // required option must be one that takes a value, never a switch with null there.
    for (const CaptureOption& option : captureOptions())
        if (option.use == Use::Required && !given(option.name))
            return std::string(option.name) + " " + option.value + " is missing";
    o.container = containerOf(o.outPath);
    o.target = o.container == VideoContainer::None ? CaptureTarget::FrameDirectory : CaptureTarget::Video;
    // Says nothing against a folder written with a closing slash: "x.png/" has an empty ending and
    // passes, while "x.png" is refused unless such a folder exists.
    const std::string ending = endingOf(o.outPath);
    // A folder that is already there is taken whatever its name (mktemp's "tmp.XXXXXXXXXX").
    if (o.target == CaptureTarget::FrameDirectory && !ending.empty() && !std::filesystem::is_directory(o.outPath))
        return "--out: the capture writes videos as " + allVideoEndings() + ", not " + ending +
               ", and PNG frames into a folder named without an ending (or ending in /)";
    // Asks whether the options were given, not whether they differ from the defaults, so naming
    // the default preset for a .webm is refused as well.
    if (!usesX264(o.container) && (given("--preset") || given("--quality")))
        return "--preset and --quality set the " + x264VideoEndings() + " encoder; " +
               std::string(o.container == VideoContainer::WebM ? "a .webm video takes" : "PNG frames take") +
               " neither";
    if (o.target == CaptureTarget::Video) {
        const std::string refusal = videoSizeRefusal(o.width, o.height);
        if (!refusal.empty())
            return "--size " + std::to_string(o.width) + "x" + std::to_string(o.height) + " is too large for a video: " +
                   refusal + "; PNG frames take it";
    }

    if (o.startSeconds >= showEnd)
        return "--start " + number(o.startSeconds) + " is at or past the show's end, " + number(showEnd) + " s";
    // Testing `given` keeps an explicit "--run-in 0" apart from an absent one. By default the show
    // clock then starts at 0; with --start 60 --run-in 10 it starts at 50.
    if (!given("--run-in")) o.runInSeconds = o.startSeconds;
    // Keeps showClockStart() from going below zero.
    if (o.runInSeconds > o.startSeconds) return "--run-in must not be longer than --start";

    if (given("--frames") && given("--duration")) return "give --frames or --duration, not both";
    if (given("--duration")) {
        // Uses the final fps: --duration 2 with --fps 30 gives 60 frames. The upper limit is
        // checked here because readCountIn applies it only to --frames; a day at 240 fps would
        // exceed it.
        o.frameCount = framesIn(r.durationSeconds, o.fps);
        if (o.frameCount < 1) return "--duration is shorter than one frame";
        if (o.frameCount > mostFrames) return "--duration asks for more than " + std::to_string(mostFrames) + " frames";
    } else if (!given("--frames")) {
        // The difference is positive because a start at or past showEnd was refused above, but it
        // can still round to no frame. Only this default stops at showEnd; an explicit count or
        // duration is not cut there.
        o.frameCount = framesIn(showEnd - o.startSeconds, o.fps);
        if (o.frameCount < 1) return "--start leaves less than a frame before the show's end: give --frames or --duration";
    }
    return {};
}
}  // namespace

const std::string& captureUsage() {
    static const std::string usage = makeUsage();
    return usage;
}

// Rounds the same way as the written frame count, so a run-in shorter than half a frame simulates
// none.
int CapturePlan::runInFrames() const { return framesIn(runInSeconds, fps); }

CapturePlanResult parseCaptureOptions(const std::vector<std::string>& args) {
    CapturePlanResult result;
    Reading reading{result.plan, {}, 0};
    // Looks through every argument before anything is judged, so "--bogus --help" still asks for
    // help, and so does "--out --help". The first standalone option found wins. The result has no
    // error, yet its outPath is empty and checkTogether has not run, so the caller must look at
    // helpAsked and showLengthAsked before using the plan.
    for (const std::string& arg : args) {
        const CaptureOption* option = optionNamed(arg);
        if (option && option->use == Use::Alone) {
            option->read(option->name, "", reading);
            return result;
        }
    }

    for (size_t i = 0; i < args.size(); ++i) {
        const CaptureOption* option = optionNamed(args[i]);
        if (!option) {
            result.error = "unknown argument '" + args[i] + "'";
            return result;
        }
        const std::string name = option->name;
        // insert reports false in `second` when the name is already there, which catches a
        // repeated option even if its value is the same.
        if (!reading.given.insert(name).second) {
            result.error = name + " is given twice";
            return result;
        }
        std::string value;
        if (option->value) {
            if (i + 1 == args.size()) {
                result.error = name + " needs a value";
                return result;
            }
            // Advancing `i` consumes the value, so the loop does not take it for an option.
            value = args[++i];
            // Searching backwards from position 0 tests only the start of the text. It catches
            // "--out --fps 30", where --fps would become the path. A single dash passes, so
            // "--start -5" reaches readSeconds and gets its message about negative values.
            if (value.rfind("--", 0) == 0) {
                result.error = name + " needs a value, and " + value + " is an option: give " + name + "'s value first";
                return result;
            }
        }
        result.error = option->read(name, value, reading);
        if (!result.error.empty()) return result;
    }
    result.error = checkTogether(reading);
    return result;
}

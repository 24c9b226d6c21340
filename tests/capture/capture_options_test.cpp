// The capture program's command line: what each accepted form plans, and that every wrong
// form is refused with a line naming the culprit.
#include "capture_options.h"
#include <gtest/gtest.h>
#include <unistd.h>
#include <cstdlib>

namespace {
// The check doesn't stop the test: a refused command line is reported here with its arguments, and
// the plan is returned all the same, so the caller's own expectations still run, on whatever plan
// came with the error. Tests that expect a refusal call parseCaptureOptions themselves.
CapturePlan parseOk(const std::vector<std::string>& args) {
    const CapturePlanResult r = parseCaptureOptions(args);
    EXPECT_EQ(r.error, "") << "for " << ::testing::PrintToString(args);
    return r.plan;
}

// With only --out given, every other value must come from a default. The expectations name the
// shared constants where there are some, so changing a default doesn't break this test, while the
// 1920 by 1080 size is pinned as plain numbers.
TEST(CaptureOptions, DefaultsSimulateTheWholeShowAtFullHd) {
    const CapturePlan o = parseOk({"--out", "frames"});
    EXPECT_EQ(o.outPath, "frames");
    EXPECT_EQ(o.target, CaptureTarget::FrameDirectory);
    EXPECT_EQ(o.fps, ticksPerSecond);
    EXPECT_EQ(o.width, 1920);
    EXPECT_EQ(o.height, 1080);
    EXPECT_FALSE(o.quiet);
    EXPECT_EQ(o.fields, FieldPathRequest::Auto);
    EXPECT_EQ(o.videoPreset, defaultVideoPreset);
    EXPECT_EQ(o.videoQuality, defaultVideoQuality);
    // No --frames or --duration means the length is worked out: 380 s at 60 frames a second is
    // 22800 frames. The cast drops any fraction of showEnd, so this equality counts on the show
    // ending on a whole second.
    EXPECT_EQ(o.frameCount, static_cast<int>(showEnd) * ticksPerSecond);  // to the show's end
    EXPECT_EQ(o.runInFrames(), 0);
    EXPECT_EQ(o.showClockStart(), 0);
}

// Without --run-in, the run-in is as long as --start. The 200 s at the default 60 frames a second
// are 12000 frames to simulate first, and the clock starts at 200 - 200 = 0.
TEST(CaptureOptions, RunInDefaultsToTheStartSoTheShowRunsFromZero) {
    const CapturePlan o = parseOk({"--start", "200", "--frames", "3", "--out", "f"});
    EXPECT_EQ(o.runInSeconds, 200);
    EXPECT_EQ(o.runInFrames(), 12000);
    EXPECT_EQ(o.showClockStart(), 0);
    // The run-in isn't part of frameCount: the 12000 frames before the start come on top of these
    // 3.
    EXPECT_EQ(o.frameCount, 3);
}

// The clock starts at --start less the run-in, so an explicit 0 leaves it at 115.5. A given zero
// has to be told apart from an absent --run-in, which would put the clock at 0 instead.
TEST(CaptureOptions, ZeroRunInStartsTheClockAtTheStart) {
    const CapturePlan o = parseOk({"--out", "f", "--start", "115.5", "--run-in", "0", "--frames", "1"});
    EXPECT_EQ(o.runInFrames(), 0);
    EXPECT_DOUBLE_EQ(o.showClockStart(), 115.5);
}

// The run-in is counted in frames of the chosen rate, not of the default one: 2.5 s x 30 = 75
// frames, where 60 a second would give 150. The clock starts at 10 - 2.5 = 7.5 s.
TEST(CaptureOptions, PartialRunInAtTheFrameRate) {
    const CapturePlan o = parseOk({"--out", "f", "--start", "10", "--run-in", "2.5", "--fps", "30", "--frames", "1"});
    EXPECT_EQ(o.runInFrames(), 75);
    EXPECT_DOUBLE_EQ(o.showClockStart(), 7.5);
}

TEST(CaptureOptions, DurationBecomesTheNearestWholeFrameCount) {
    struct Case {
        const char* duration;
        const char* fps;
        int frames;
    };
    // 0.51 s at 10 a second is 5.1 frames and must give 5, which rules out rounding up; 0.56 s is
    // 5.6 and must give 6, which rules out cutting off. The last row also shows that a number may
    // begin with its decimal point.
    const Case cases[] = {{"380", "60", 22800}, {"1", "24", 24}, {"0.51", "10", 5}, {"0.56", "10", 6}, {".1", "60", 6}};
    for (const Case& c : cases) {
        const CapturePlan o = parseOk({"--out", "v.mp4", "--duration", c.duration, "--fps", c.fps});
        EXPECT_EQ(o.frameCount, c.frames) << c.duration << " s at " << c.fps;
    }
}

TEST(CaptureOptions, DefaultLengthRunsToTheShowsEndFromTheStart) {
    // What is left of the show sets the length: (380 - 370) s x 60 = 600 frames.
    EXPECT_EQ(parseOk({"--out", "f", "--start", "370"}).frameCount, 600);
    // The 0.02 s left at 50 a second is one frame. 379.98 has no exact binary form, so the product
    // may fall just short of 1, and cutting it off instead of rounding would leave no frame at
    // all.
    EXPECT_EQ(parseOk({"--out", "f", "--start", "379.98", "--fps", "50"}).frameCount, 1);
}

TEST(CaptureOptions, SizeAndQuiet) {
    const CapturePlan o = parseOk({"--size", "1280x720", "--quiet", "--out", "f", "--frames", "1"});
    EXPECT_EQ(o.width, 1280);
    EXPECT_EQ(o.height, 720);
    EXPECT_TRUE(o.quiet);
    // Odd widths and heights are taken as they are, not rounded to even ones, and a capital X
    // separates them as well as a small one.
    const CapturePlan odd = parseOk({"--size", "321X181", "--out", "f", "--frames", "1"});
    EXPECT_EQ(odd.width, 321);
    EXPECT_EQ(odd.height, 181);
}

// The plan holds only what was asked for. Auto stays Auto here, so the choice between the two
// paths is not made by the parser.
TEST(CaptureOptions, FieldsChooseWhereTheFieldsAreStepped) {
    const struct {
        const char* value;
        FieldPathRequest request;
    } cases[] = {{"auto", FieldPathRequest::Auto}, {"gpu", FieldPathRequest::Gpu}, {"cpu", FieldPathRequest::Cpu}};
    for (const auto& c : cases) EXPECT_EQ(parseOk({"--out", "f", "--fields", c.value}).fields, c.request) << c.value;
}

TEST(CaptureOptions, PresetAndQualitySetTheEncoderOfMp4AndMkv) {
    struct Case {
        const char* out;
        std::vector<std::string> given;
        const char* preset;
        int quality;
    };
    // The rows give each option alone and both together in either order; an option left out must
    // keep its default even when the other is set. 0 and 51 are the two ends of the quality range,
    // and v.MP4 shows that a capital ending also counts as a video that takes these options.
    const Case cases[] = {
        {"v.mp4", {"--preset", "ultrafast"}, "ultrafast", defaultVideoQuality},
        {"v.mkv", {"--preset", "veryslow", "--quality", "0"}, "veryslow", 0},
        {"v.mp4", {"--quality", "51"}, defaultVideoPreset, 51},
        {"v.MP4", {"--quality", "23", "--preset", "medium"}, "medium", 23},
    };
    for (const Case& c : cases) {
        std::vector<std::string> args = {"--out", c.out};
        args.insert(args.end(), c.given.begin(), c.given.end());
        const CapturePlan o = parseOk(args);
        EXPECT_EQ(o.videoPreset, c.preset) << ::testing::PrintToString(args);
        EXPECT_EQ(o.videoQuality, c.quality) << ::testing::PrintToString(args);
    }
}

// The help must quote the same constants the parser falls back on, so a changed default that
// leaves the help text behind fails here.
TEST(CaptureOptions, TheHelpNamesTheDefaults) {
    const std::string& usage = captureUsage();
    // The cast makes the text "380"; std::to_string on a floating-point value would add six
    // decimals and never match.
    EXPECT_NE(usage.find("(default: up to " + std::to_string(static_cast<int>(showEnd)) + " s of show time)"),
              std::string::npos)
        << usage;
    EXPECT_NE(usage.find("(default " + std::to_string(ticksPerSecond) + ")"), std::string::npos) << usage;
    // The line break and the indent are part of the text searched for, so wrapping this paragraph
    // of the help differently fails the test even if the default is still named.
    EXPECT_NE(usage.find("(default\n                       " + std::string(defaultVideoPreset) + ")"), std::string::npos)
        << usage;
    EXPECT_NE(usage.find("(default " + std::to_string(defaultVideoQuality) + ")"), std::string::npos) << usage;
}

TEST(CaptureOptions, TargetFollowsTheOutputsEnding) {
    struct Case {
        const char* path;
        CaptureTarget target;
        VideoContainer container;
    };
    // Only the end of the path decides, in either case of letters; spaces and semicolons before it
    // are ordinary characters of a name. A closing slash makes frames.mp4/ a folder, and mp4
    // without a dot has no ending, but .mp4 counts as a video although nothing stands before the
    // dot.
    const Case cases[] = {
        {"../out/show.mp4", CaptureTarget::Video, VideoContainer::Mp4},
        {"SHOW.MP4", CaptureTarget::Video, VideoContainer::Mp4},
        {"a b; rm -rf.mkv", CaptureTarget::Video, VideoContainer::Matroska},
        {"clip.webm", CaptureTarget::Video, VideoContainer::WebM},
        {"frames", CaptureTarget::FrameDirectory, VideoContainer::None},
        {"frames.mp4/", CaptureTarget::FrameDirectory, VideoContainer::None},
        {"mp4", CaptureTarget::FrameDirectory, VideoContainer::None},
        {".mp4", CaptureTarget::Video, VideoContainer::Mp4},
    };
    for (const Case& c : cases) {
        const CapturePlan o = parseOk({"--out", c.path, "--frames", "1"});
        EXPECT_EQ(o.target, c.target) << c.path;
        // A folder of frames has no container, so None goes with FrameDirectory in each row.
        EXPECT_EQ(o.container, c.container) << c.path;
    }
}

TEST(CaptureOptions, EndingsItDoesNotWriteAreRefusedNotTakenForFolders) {
    struct Case {
        const char* path;
        const char* ending;  // named in the refusal; empty: accepted
    };
    // The last dot counts: show.avi.frames is refused for .frames, not for .avi. A name whose only
    // dot is its first character, like .frames, is a folder, and so is anything with a closing
    // slash. The ending is named in small letters whatever the path used. A folder that exists is
    // accepted under any ending, so the refused rows need a working directory without folders of
    // these names.
    const Case cases[] = {
        {"show.avi", ".avi"},  {"out/SHOW.MOV", ".mov"}, {"loop.gif", ".gif"},   {"clip.m4v", ".m4v"},
        {"a.wmv", ".wmv"},     {"a.flv", ".flv"},        {"a.ogv", ".ogv"},      {"a.mpg", ".mpg"},
        {"a.mpeg", ".mpeg"},   {"a.ts", ".ts"},          {"a.m2ts", ".m2ts"},    {"a.3gp", ".3gp"},
        {"show.mp4", ""},      {"show.mkv", ""},         {"show.webm", ""},      {"frames.avi/", ""},
        {"avi", ""},           {"frames", ""},
        // Any other ending is no folder name either: a mistake for a picture, a sound or a typo.
        {"x.png", ".png"},     {"out/X.PNG", ".png"},    {"x.mp3", ".mp3"},      {"x.xyz", ".xyz"},
        {"show.avi.frames", ".frames"},                  {".frames", ""},        {"run.2024/", ""},
    };
    for (const Case& c : cases) {
        const CapturePlanResult r = parseCaptureOptions({"--out", c.path, "--frames", "1"});
        // An empty ending marks a path that must be accepted; the checks of the refusal's wording
        // below would make no sense for it.
        if (!*c.ending) {
            EXPECT_EQ(r.error, "") << c.path;
            continue;
        }
        // The word before the ending matters: the ending alone could be found in the path if the
        // message repeats it.
        EXPECT_NE(r.error.find(std::string("not ") + c.ending), std::string::npos) << c.path << ": " << r.error;
        EXPECT_NE(r.error.find(".mp4, .mkv or .webm"), std::string::npos) << r.error;
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << "one line";
    }
}

TEST(CaptureOptions, AFolderThatIsThereIsTakenWhateverItsEnding) {
    // mkdtemp writes the chosen name over the six X's, so this has to be an array it can change,
    // not a pointer to a literal. Afterwards it holds the real path, whose six random characters
    // form an ending that would be refused if the folder did not exist.
    char pattern[] = "/tmp/frames.XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    const CapturePlanResult r = parseCaptureOptions({"--out", pattern, "--frames", "1"});
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.plan.target, CaptureTarget::FrameDirectory);
    // rmdir removes only an empty folder, which works here because parsing a command line puts
    // nothing into it.
    rmdir(pattern);
}

// Both requests must win over mistakes on either side of them: --bogus comes first, and the
// closing --fps lacks its value. Stopping at the first wrong argument would refuse both lines.
TEST(CaptureOptions, HelpAndTheShowsLengthWinOverEverythingElse) {
    const CapturePlanResult help = parseCaptureOptions({"--bogus", "--help"});
    EXPECT_EQ(help.error, "");
    EXPECT_TRUE(help.plan.helpAsked);
    const CapturePlanResult length = parseCaptureOptions({"--bogus", "--print-show-length", "--fps"});
    EXPECT_EQ(length.error, "");
    EXPECT_TRUE(length.plan.showLengthAsked);
    EXPECT_FALSE(length.plan.helpAsked);
}

TEST(CaptureOptions, WrongFormsAreRefusedWithTheReason) {
    struct Case {
        std::vector<std::string> args;
        const char* reason;  // part of the error line
    };
    // Seconds are digits with at most one point, so exponents, hexadecimal and nan, which strtod
    // would read, are refused. Limits apply in turn: 90000 is longer than a day, while 86400 is
    // exactly one and fails only at the show's end. 0.001 s is 0.06 of a frame at 60 a second,
    // hence shorter than one. A value with two dashes is taken for an option, but -5 is read as a
    // value and refused for its sign. 0x720 has the right form and fails on its range, unlike
    // x720.
    const Case cases[] = {
        {{}, "--out PATH is missing"},
        {{"--frames", "3"}, "--out PATH is missing"},
        {{"--out"}, "--out needs a value"},
        {{"--out", ""}, "--out needs a path"},
        {{"--out", "f", "--out", "g"}, "--out is given twice"},
        {{"--out", "f", "--quiet", "--quiet"}, "--quiet is given twice"},
        {{"--out", "f", "frames"}, "unknown argument 'frames'"},
        {{"--out", "f", "--start=3"}, "unknown argument '--start=3'"},
        {{"--out", "f", "--start", "-5"}, "--start must not be negative"},
        {{"--out", "f", "--start", "abc"}, "--start takes seconds"},
        {{"--out", "f", "--start", "1e3"}, "--start takes seconds"},
        {{"--out", "f", "--start", "0x10"}, "--start takes seconds"},
        {{"--out", "f", "--start", "nan"}, "--start takes seconds"},
        {{"--out", "f", "--start", "."}, "--start takes seconds"},
        {{"--out", "f", "--start", "1.2.3"}, "--start takes seconds"},
        {{"--out", "f", "--start", "90000"}, "--start is longer than a day"},
        {{"--out", "f", "--start", "5", "--run-in", "6", "--frames", "1"}, "--run-in must not be longer than --start"},
        {{"--out", "f", "--run-in", "1"}, "--run-in must not be longer than --start"},
        {{"--out", "f", "--frames", "0"}, "--frames takes a whole number"},
        {{"--out", "f", "--frames", "2.5"}, "--frames takes a whole number"},
        {{"--out", "f", "--frames", "-1"}, "--frames takes a whole number"},
        {{"--out", "f", "--frames", "99999999999"}, "--frames takes a whole number"},
        {{"--out", "f", "--frames", "3", "--duration", "1"}, "not both"},
        {{"--out", "f", "--duration", "0"}, "--duration is shorter than one frame"},
        {{"--out", "f", "--duration", "0.001"}, "--duration is shorter than one frame"},
        {{"--out", "f", "--fps", "0"}, "--fps takes a whole number from 1 to 240"},
        {{"--out", "f", "--fps", "241"}, "--fps takes a whole number"},
        {{"--out", "f", "--fps", "29.97"}, "--fps takes a whole number"},
        {{"--out", "f", "--size", "1280"}, "--size takes WIDTHxHEIGHT"},
        {{"--out", "f", "--size", "x720"}, "--size takes WIDTHxHEIGHT"},
        {{"--out", "f", "--size", "1280x"}, "--size takes WIDTHxHEIGHT"},
        {{"--out", "f", "--size", "-1280x720"}, "--size takes WIDTHxHEIGHT"},
        {{"--out", "f", "--size", "1280x720x3"}, "--size takes WIDTHxHEIGHT"},
        {{"--out", "f", "--size", "0x720"}, "--size must be between"},
        {{"--out", "f", "--size", "20000x720"}, "--size must be between"},
        {{"--out", "f", "--start", "380"}, "--start 380 is at or past the show's end, 380 s"},
        {{"--out", "f", "--start", "380", "--frames", "1"}, "--start 380 is at or past the show's end, 380 s"},
        {{"--out", "f", "--start", "86400", "--duration", "1"}, "--start 86400 is at or past the show's end, 380 s"},
        {{"--out", "f", "--start", "379.999"}, "--start leaves less than a frame before the show's end"},
        {{"--out", "--quiet"}, "--out needs a value, and --quiet is an option: give --out's value first"},
        {{"--out", "f", "--fps", "--quiet"}, "--fps needs a value, and --quiet is an option"},
        {{"--out", "f", "--start", "--bogus"}, "--start needs a value, and --bogus is an option"},
        {{"--out", "f", "--fields", "GPU"}, "--fields takes auto, gpu or cpu, not 'GPU'"},
        {{"--out", "f", "--fields", ""}, "--fields takes auto, gpu or cpu"},
        {{"--out", "f", "--fields"}, "--fields needs a value"},
        {{"--out", "f", "--fields", "cpu", "--fields", "gpu"}, "--fields is given twice"},
        {{"--out", "v.mp4", "--preset", "Medium"}, "--preset takes ultrafast, superfast"},
        {{"--out", "v.mp4", "--preset", "placebo"}, "not 'placebo'"},
        {{"--out", "v.mp4", "--preset", ""}, "--preset takes"},
        {{"--out", "v.mp4", "--quality", "52"}, "--quality takes a whole number from 0 to 51, not '52'"},
        {{"--out", "v.mp4", "--quality", "-1"}, "--quality takes a whole number"},
        {{"--out", "v.mp4", "--quality", "18.5"}, "--quality takes a whole number"},
        {{"--out", "v.mp4", "--quality"}, "--quality needs a value"},
        {{"--out", "v.webm", "--quality", "30"}, "a .webm video takes neither"},
        {{"--out", "frames", "--preset", "fast"}, "PNG frames take neither"},
    };
    for (const Case& c : cases) {
        const CapturePlanResult r = parseCaptureOptions(c.args);
        // Only part of the message is compared, so a row pins the culprit and the rule without
        // fixing the full wording.
        EXPECT_NE(r.error.find(c.reason), std::string::npos)
            << ::testing::PrintToString(c.args) << " gave '" << r.error << "'";
        EXPECT_EQ(r.error.find('\n'), std::string::npos) << "one line";
    }
}
TEST(CaptureOptions, AVideoSizeTheEncoderCannotTakeIsRefusedBeforeWorkStarts) {
    struct Case {
        const char* out;
        const char* size;
        const char* refusal;  // empty: accepted
    };
    // The limit is 2^28 = 268435456. At 16384 wide, 16512 x (16128 + 128) = 268419072 fits, and
    // one row more gives 268435584, which doesn't. At 16300 wide, 16428 x (16212 + 128) =
    // 268433520 is the last that fits. The limit belongs to videos alone, so a folder of frames
    // takes the full 16384x16384, and odd sizes such as 3841x2161 pass for a video too.
    const Case cases[] = {
        {"v.mp4", "16384x16384", "--size 16384x16384 is too large for a video: ffmpeg takes a picture only while "
                                 "(width + 128) x (height + 128) stays below 2^28: at 16384 wide, a video is at most "
                                 "16128 high; PNG frames take it"},
        {"v.mkv", "16384x16129", "at 16384 wide, a video is at most 16128 high"},
        {"v.webm", "16300x16300", "at 16300 wide, a video is at most 16212 high"},
        {"v.mp4", "16384x16128", ""},
        {"v.mp4", "16383x16128", ""},
        {"v.mp4", "3841x2161", ""},
        {"frames", "16384x16384", ""},
    };
    for (const Case& c : cases) {
        // This only parses: the refusal has to come from the numbers and the output's ending
        // alone, without starting ffmpeg or drawing a frame of that size.
        const CapturePlanResult r = parseCaptureOptions({"--out", c.out, "--size", c.size, "--frames", "1"});
        if (!*c.refusal)
            EXPECT_EQ(r.error, "") << c.out << " " << c.size;
        else
            EXPECT_NE(r.error.find(c.refusal), std::string::npos) << c.out << " " << c.size << ": " << r.error;
    }
}
}  // namespace

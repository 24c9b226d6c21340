// bin/capture run as a user would, from bin/: frames of the requested size, the same bytes
// on every run, refusals with exit code 2, a playable video after Ctrl-C, and the music
// muxed from where the show was playing it.
#include "../unwritable_places.h"
#include "media_probe.h"
#include "phase_table.h"
#include "run_program.h"
#include <cstdlib>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <gtest/gtest.h>
#include <set>
#include <stb/stb_image.h>

namespace fs = std::filesystem;

namespace {
const std::string musicName = "Belkorin-Techno-1k-tempo-116-minus 6.mp3";

class CaptureProgram : public ::testing::Test {
protected:
    void SetUp() override {
        scratch = makeScratchFolder();
        ASSERT_FALSE(scratch.empty());
    }
    void TearDown() override { fs::remove_all(scratch); }

    ProgramResult capture(std::vector<std::string> args, std::vector<std::string> environment = {},
                          const std::string& folder = SHOW_BIN_DIR) {
        args.insert(args.begin(), CAPTURE_PROGRAM);
        return runProgram({args, folder, environment});
    }

    // A copy of the run-time layout under scratch/root, linked to bin/'s mesh and data/'s
    // files but the track, which the test lays itself; the capture runs from its bin/.
    std::string layOutWithoutTheTrack() {
        fs::create_directories(scratch + "/root/bin");
        fs::create_directories(scratch + "/root/data");
        fs::create_directory_symlink(std::string(SHOW_BIN_DIR) + "/Objects", scratch + "/root/bin/Objects");
        for (const auto& entry : fs::directory_iterator(SHOW_DATA_DIR))
            if (entry.path().filename() != musicName)
                fs::create_symlink(entry.path(), fs::path(scratch + "/root/data") / entry.path().filename());
        return scratch + "/root/data/" + musicName;
    }

    std::set<std::string> filesIn(const std::string& folder) const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
        return names;
    }

    std::string scratch;
};

// Pixels of two PNGs of one size more than a level apart in some channel; -1 when either
// cannot be read or the sizes differ.
long pixelsApart(const std::string& pngA, const std::string& pngB) {
    int w[2] = {}, h[2] = {}, channels = 0;
    unsigned char* a = stbi_load(pngA.c_str(), &w[0], &h[0], &channels, 3);
    unsigned char* b = stbi_load(pngB.c_str(), &w[1], &h[1], &channels, 3);
    long apart = -1;
    if (a && b && w[0] == w[1] && h[0] == h[1]) {
        apart = 0;
        for (int i = 0; i < w[0] * h[0]; ++i)
            for (int c = 0; c < 3; ++c)
                if (std::abs(a[i * 3 + c] - b[i * 3 + c]) > 1) {
                    ++apart;
                    break;
                }
    }
    stbi_image_free(a);
    stbi_image_free(b);
    return apart;
}

int distinctColours(const std::string& png) {
    int w = 0, h = 0, channels = 0;
    unsigned char* rgb = stbi_load(png.c_str(), &w, &h, &channels, 3);
    if (!rgb) return 0;
    std::set<int> colours;
    for (int i = 0; i < w * h; ++i) colours.insert(rgb[i * 3] << 16 | rgb[i * 3 + 1] << 8 | rgb[i * 3 + 2]);
    stbi_image_free(rgb);
    return static_cast<int>(colours.size());
}

TEST_F(CaptureProgram, ThreeFramesAtAChosenTimeGiveThreePngsOfTheRequestedSize) {
    const std::string out = scratch + "/frames";
    const ProgramResult r = capture({"--out", out, "--start", "30", "--run-in", "0", "--frames", "3", "--size", "320x180", "--quiet"});
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output, "") << "quiet";
    EXPECT_EQ(filesIn(out), (std::set<std::string>{"frame-000000.png", "frame-000001.png", "frame-000002.png"}));
    for (const std::string& name : filesIn(out)) {
        int w = 0, h = 0, channels = 0;
        ASSERT_TRUE(stbi_info((out + "/" + name).c_str(), &w, &h, &channels)) << name;
        EXPECT_EQ(w, 320);
        EXPECT_EQ(h, 180);
        EXPECT_EQ(channels, 3);
    }
    EXPECT_GT(distinctColours(out + "/frame-000002.png"), 1) << "the show's picture, not an empty window";
}

TEST_F(CaptureProgram, SaysNothingWhenQuietEvenWithoutAChosenVideoDriver) {
    // An empty SDL_VIDEODRIVER leaves SDL to probe every display server, Wayland's included.
    const std::string out = scratch + "/frames";
    const ProgramResult r = capture({"--out", out, "--start", "30", "--run-in", "0", "--frames", "1", "--size", "64x36",
                                     "--quiet"},
                                    {"SDL_VIDEODRIVER=", "DISPLAY=", "WAYLAND_DISPLAY=", "XDG_RUNTIME_DIR="});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output, "");
    EXPECT_EQ(filesIn(out), std::set<std::string>{"frame-000000.png"});
}

TEST_F(CaptureProgram, TheSameFramesTwiceAreIdenticalByteForByte) {
    // One stretch in each kind of phase: reaction-diffusion with a run-in, smooth-life
    // (its speed follows the music), the soft bodies.
    const char* starts[][2] = {{"60", "0.2"}, {"112", "0"}, {"250", "0"}};
    for (const auto& start : starts) {
        std::string frames[2];
        for (int run = 0; run < 2; ++run) {
            const std::string out = scratch + "/" + start[0] + "-" + std::to_string(run);
            const ProgramResult r = capture({"--out", out, "--start", start[0], "--run-in", start[1], "--frames", "2",
                                             "--size", "256x144", "--quiet"});
            ASSERT_EQ(r.exitCode, 0) << r.output;
            frames[run] = readFile(out + "/frame-000001.png");
        }
        EXPECT_FALSE(frames[0].empty());
        EXPECT_TRUE(frames[0] == frames[1]) << "at " << start[0] << " s";
    }
}

TEST_F(CaptureProgram, TheSoftBodiesLookTheSameOnEitherFieldPath) {
    // The processor path leaves out the frame's clear where its composed frame covers the
    // window; the lit scene must still start from a cleared colour and depth, frame after frame.
    std::string last[2];
    const char* paths[2] = {"cpu", "gpu"};
    for (int i = 0; i < 2; ++i) {
        const std::string out = scratch + "/" + paths[i];
        // A second of frames before the one compared: what one frame left behind would pile up.
        const ProgramResult r = capture({"--out", out, "--start", "251", "--run-in", "1", "--frames", "1", "--size",
                                         "320x180", "--fields", paths[i], "--quiet"});
        ASSERT_EQ(r.exitCode, 0) << r.output;
        last[i] = out + "/frame-000000.png";
    }
    const long apart = pixelsApart(last[0], last[1]);
    EXPECT_GE(apart, 0);
    EXPECT_LE(apart, 320 * 180 / 1000);
    RecordProperty("pixelsApart", std::to_string(apart));
}

TEST_F(CaptureProgram, BadArgumentsAreRefusedWithExitCode2AndOneLine) {
    const std::vector<std::string> cases[] = {
        {},
        {"--out"},
        {"--out", scratch + "/f", "--fps", "0"},
        {"--out", scratch + "/f", "--size", "big"},
        {"--out", scratch + "/f", "--frames", "2", "--duration", "1"},
        {"--out", scratch + "/f", "--bogus"},
        {"--out", scratch + "/show.avi", "--frames", "1"},
        {"--out", scratch + "/x.png", "--frames", "1"},
        {"--out", "--quiet"},
        {"--out", scratch + "/show.mp4", "--size", "16384x16384", "--frames", "1"},
        {"--out", scratch + "/f", "--start", "86400", "--frames", "1"},
    };
    for (const auto& args : cases) {
        const ProgramResult r = capture(args);
        EXPECT_EQ(r.exitCode, 2) << ::testing::PrintToString(args);
        EXPECT_EQ(r.output.rfind("capture: ", 0), 0u) << r.output;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << r.output;
    }
    EXPECT_TRUE(filesIn(scratch).empty()) << "nothing made";
}

TEST_F(CaptureProgram, HelpShowsTheUsage) {
    const ProgramResult r = capture({"--help"});
    EXPECT_EQ(r.exitCode, 0);
    EXPECT_NE(r.output.find("usage: capture --out PATH"), std::string::npos) << r.output;
}

// Scripts read the show's length from here, so the line is the number alone.
TEST_F(CaptureProgram, PrintsTheShowsLengthAlone) {
    const ProgramResult r = capture({"--print-show-length"});
    EXPECT_EQ(r.exitCode, 0);
    ASSERT_EQ(r.output.find_first_not_of("0123456789."), r.output.size() - 1) << r.output;
    EXPECT_EQ(r.output.back(), '\n');
    EXPECT_EQ(std::stof(r.output), showEnd);
}

TEST_F(CaptureProgram, UnwritableOutputIsRefusedWithExitCode2) {
    std::ofstream(scratch + "/file") << "x";
    const std::string outputs[] = {scratch + "/file", scratch + "/file/frames", scratch + "/file/show.mp4"};
    for (const std::string& out : outputs) {
        const ProgramResult r = capture({"--out", out, "--frames", "1", "--quiet"});
        EXPECT_EQ(r.exitCode, 2) << out << ": " << r.output;
        EXPECT_NE(r.output.find(scratch + "/file"), std::string::npos) << r.output;
    }
    EXPECT_EQ(filesIn(scratch), std::set<std::string>{"file"});
    EXPECT_EQ(readFile(scratch + "/file"), "x");
}

// A frame that cannot be written ends the capture with exit code 1 and one line naming the
// frame, the system's reason and the frames kept, which are whole.
TEST_F(CaptureProgram, AFrameThatCannotBeWrittenEndsTheCaptureNamingItAndTheFramesKept) {
    struct Case {
        const char* name;
        std::function<bool(const std::string& out, std::unique_ptr<TinyTmpfs>& disk)> spoil;  // false: cannot here
    } cases[] = {
        {"frame 2 a link to /dev/full",
         [](const std::string& out, std::unique_ptr<TinyTmpfs>&) {
             fs::create_symlink("/dev/full", out + "/frame-000002.png");
             return true;
         }},
        {"a disk that fills up",
         [](const std::string& out, std::unique_ptr<TinyTmpfs>& disk) {
             disk = std::make_unique<TinyTmpfs>(out, "size=128k");
             return disk->mounted();
         }},
    };
    for (const Case& c : cases) {
        const std::string out = scratch + "/" + std::to_string(&c - cases);
        fs::create_directory(out);
        std::unique_ptr<TinyTmpfs> disk;
        if (!c.spoil(out, disk)) {
            std::printf("skipped %s: it needs root\n", c.name);
            continue;
        }
        const ProgramResult r = capture({"--out", out, "--start", "30", "--run-in", "0", "--frames", "60", "--size",
                                         "320x180", "--quiet"});
        EXPECT_EQ(r.exitCode, 1) << c.name << ": " << r.output;
        std::set<std::string> kept;
        for (const std::string& name : filesIn(out)) {
            int w = 0, h = 0, channels = 0;
            EXPECT_TRUE(stbi_info((out + "/" + name).c_str(), &w, &h, &channels) && w == 320 && h == 180)
                << c.name << ": " << name << " is not a whole frame";
            kept.insert(name);
        }
        const int failed = static_cast<int>(kept.size());
        ASSERT_GT(failed, 0) << c.name;
        ASSERT_LT(failed, 60) << c.name << ": the disk never filled";
        char lost[32];
        std::snprintf(lost, sizeof lost, "frame-%06d.png", failed);
        char last[32];
        std::snprintf(last, sizeof last, "frame-%06d.png", failed - 1);
        EXPECT_EQ(r.output, "capture: cannot write " + out + "/" + lost + ": No space left on device; frame-000000.png" +
                                (failed > 1 ? std::string(" to ") + last + " are" : std::string(" is")) + " kept in " +
                                out + "\n")
            << c.name;
    }
}

// A video on a disk that is full, or fills up on the way, ends the capture with exit code 1 and
// one line with ffmpeg's reason; what fitted is kept under the video's name if ffmpeg wrote any,
// and nothing is left that does not play. (ffmpeg 5.1 exits 0 when the disk is full from the
// start: its data waits for the end and only the closing write fails.)
TEST_F(CaptureProgram, AVideoOnAFullDiskEndsTheCaptureWithTheReasonKeepingWhatPlays) {
    if (!haveFfmpeg()) GTEST_SKIP() << "ffmpeg is not installed";
    struct Case {
        const char* name;
        const char* size;
        bool fillFirst;
        int frames;
    } cases[] = {
        {"full from the start", "size=64k", true, 10},
        {"filling up on the way", "size=192k", false, 600},
    };
    for (const Case& c : cases) {
        const std::string disk = scratch + "/" + std::to_string(&c - cases);
        fs::create_directory(disk);
        TinyTmpfs tmpfs(disk, c.size);
        if (!tmpfs.mounted()) GTEST_SKIP() << "mounting a small tmpfs needs root";
        if (c.fillFirst) std::ofstream(disk + "/fill", std::ios::binary) << std::string(128 * 1024, 'x');
        const std::string out = disk + "/show.mp4";
        const ProgramResult r = capture({"--out", out, "--start", "150", "--run-in", "0", "--frames",
                                         std::to_string(c.frames), "--size", "640x360", "--quiet"});
        EXPECT_EQ(r.exitCode, 1) << c.name << ": " << r.output;
        EXPECT_EQ(std::count(r.output.begin(), r.output.end(), '\n'), 1) << c.name << ": " << r.output;
        EXPECT_EQ(r.output.rfind("capture: ffmpeg ", 0), 0u) << c.name << ": " << r.output;
        EXPECT_NE(r.output.find(": No space left on device"), std::string::npos) << c.name << ": " << r.output;
        const std::set<std::string> left = filesIn(disk);
        for (const std::string& name : left)
            EXPECT_TRUE(name == "fill" || name == "show.mp4") << c.name << ": " << name << " left";
        if (left.count("show.mp4")) {
            EXPECT_NE(r.output.find("; what it wrote before is in " + out + "\n"), std::string::npos) << r.output;
            EXPECT_GT(decodedVideoFrames(out), 0) << c.name << ": the video kept does not play";
        } else {
            EXPECT_EQ(r.output.find("what it wrote before"), std::string::npos) << r.output;
        }
    }
}

TEST_F(CaptureProgram, AVideoWithoutFfmpegIsRefusedWithExitCode2) {
    const ProgramResult r = capture({"--out", scratch + "/show.mp4", "--frames", "1"}, {"PATH=" + scratch});
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("ffmpeg"), std::string::npos) << r.output;
    EXPECT_TRUE(filesIn(scratch).empty());
}

TEST_F(CaptureProgram, CtrlCLeavesAPlayableVideoOfTheFramesSoFar) {
    if (!haveFfmpeg()) GTEST_SKIP() << "ffmpeg is not installed";
    const std::string out = scratch + "/show.mp4";
    RunningProgram program = startProgram(
        {{CAPTURE_PROGRAM, "--out", out, "--start", "20", "--run-in", "0", "--frames", "100000", "--size", "160x90"},
         SHOW_BIN_DIR,
         {}});
    ASSERT_TRUE(waitForLine(program, "writing 1/100000")) << "progress line after the first frame";
    kill(program.pid, SIGINT);
    EXPECT_EQ(waitForExit(program), 128 + SIGINT);
    EXPECT_EQ(filesIn(scratch), std::set<std::string>{"show.mp4"}) << "no temporary file left";
    EXPECT_GE(decodedVideoFrames(out), 1);
}

// The pid of a child of `parent` (started from any of its threads) running `name`; -1 when
// there is none.
pid_t childNamed(pid_t parent, const std::string& name) {
    for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(parent) + "/task")) {
        std::ifstream children(task.path() / "children");
        for (pid_t child; children >> child;) {
            std::string command;
            std::getline(std::ifstream("/proc/" + std::to_string(child) + "/comm"), command);
            if (command == name) return child;
        }
    }
    return -1;
}

// Fragments (moof boxes) ffmpeg has put in the video growing in `folder` so far.
int fragmentsWritten(const std::string& folder) {
    int most = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string bytes = readFile(entry.path().string());
        int count = 0;
        for (size_t at = bytes.find("moof"); at != std::string::npos; at = bytes.find("moof", at + 4)) ++count;
        most = std::max(most, count);
    }
    return most;
}

TEST_F(CaptureProgram, AnEncoderDyingMidShowEndsTheCaptureWithItsErrorAndAPlayableVideo) {
    if (!haveFfmpeg()) GTEST_SKIP() << "ffmpeg is not installed";
    const std::string out = scratch + "/show.mp4";
    RunningProgram program = startProgram(
        {{CAPTURE_PROGRAM, "--out", out, "--start", "20", "--run-in", "0", "--frames", "100000", "--size", "160x90"},
         SHOW_BIN_DIR,
         {}});
    ASSERT_TRUE(waitForLine(program, "writing 1/100000"));
    // A second fragment begun: the first is whole on disk.
    ASSERT_TRUE(waitUntil([&] { return fragmentsWritten(scratch) >= 2; }, "a second fragment in the video"));
    const pid_t encoder = childNamed(program.pid, "ffmpeg");
    ASSERT_GT(encoder, 0);
    kill(encoder, SIGKILL);
    std::string said;
    EXPECT_EQ(waitForExit(program, &said), 1);
    EXPECT_NE(said.find("capture: ffmpeg stopped taking frames (ended by a signal); what it wrote before is in " + out),
              std::string::npos)
        << said;
    EXPECT_EQ(filesIn(scratch), std::set<std::string>{"show.mp4"}) << "no temporary file left";
    EXPECT_GE(decodedVideoFrames(out), 60) << "at least the first second's fragment plays";
}

// A capture killed outright (no chance to clean up) leaves its hidden part file; the next
// capture of the same video removes it, says so and leaves only its video.
TEST_F(CaptureProgram, TheNextCaptureRemovesTheHiddenFileAKilledCaptureLeft) {
    if (!haveFfmpeg()) GTEST_SKIP() << "ffmpeg is not installed";
    const std::string out = scratch + "/show.mp4";
    RunningProgram program = startProgram(
        {{CAPTURE_PROGRAM, "--out", out, "--start", "20", "--run-in", "0", "--frames", "100000", "--size", "160x90"},
         SHOW_BIN_DIR,
         {}});
    ASSERT_TRUE(waitForLine(program, "writing 1/100000"));
    // The writer thread starts ffmpeg with the first frame.
    pid_t encoder = -1;
    ASSERT_TRUE(waitUntil([&] { return (encoder = childNamed(program.pid, "ffmpeg")) > 0; }, "ffmpeg to start"));
    kill(program.pid, SIGKILL);
    EXPECT_EQ(waitForExit(program), -1);
    // ffmpeg, in a process group of its own, sees its input end and finishes.
    ASSERT_TRUE(waitUntil([&] { return hasEnded(encoder); }, "ffmpeg to finish once the capture was killed"));
    const std::set<std::string> left = filesIn(scratch);
    ASSERT_EQ(left.size(), 1u);
    const std::string part = *left.begin();
    EXPECT_EQ(part.rfind(".show.mp4.", 0), 0u) << part;

    const ProgramResult r = capture({"--out", out, "--start", "20", "--run-in", "0", "--frames", "2", "--size", "160x90",
                                     "--quiet"});
    EXPECT_EQ(r.exitCode, 0) << r.output;
    EXPECT_EQ(r.output, "capture: removed " + scratch + "/" + part + ", left by a capture of " + out +
                            " that did not finish\n");
    EXPECT_EQ(filesIn(scratch), std::set<std::string>{"show.mp4"});
    EXPECT_EQ(decodedVideoFrames(out), 2);
}

// A copy of the run-time layout whose track is 1 s of silence and then a tone: the video's
// sound shows which track position its first frame was rendered at.
TEST_F(CaptureProgram, TheVideoCarriesTheMusicFromWhereTheShowPlayedIt) {
    if (!haveFfmpeg()) GTEST_SKIP() << "ffmpeg is not installed";
    ASSERT_TRUE(makeMusic(layOutWithoutTheTrack(), 1, 5));

    // With a full run-in the track plays up to the start; without one the show jumps there and
    // the track with it: either way the video's sound starts at the show time of its first frame.
    for (const char* runIn : {"1", "0"}) {
        const std::string out = scratch + "/music.mkv";
        const ProgramResult r = capture({"--out", out, "--start", "1", "--run-in", runIn, "--fps", "10", "--frames", "5",
                                         "--size", "64x36", "--quiet"},
                                        {}, scratch + "/root/bin");
        ASSERT_EQ(r.exitCode, 0) << r.output;
        ASSERT_TRUE(hasAudio(out));
        EXPECT_GT(meanVolume(out, 0.05, 0.3), -30) << "run-in " << runIn;
    }
}
// A track the show cannot play makes a silent video, not a failed capture: the player names the
// track and why, once, and the capture adds only that the video will be silent.
TEST_F(CaptureProgram, ATrackThatCannotBeUsedMakesASilentVideoAndSaysWhy) {
    if (!haveFfmpeg()) GTEST_SKIP() << "ffmpeg is not installed";
    const std::string track = layOutWithoutTheTrack();
    const std::string real = readFile(std::string(SHOW_DATA_DIR) + "/" + musicName);
    ASSERT_GT(real.size(), 1000u);
    std::string noise(100000, '\0');
    std::mt19937 random(7);
    for (char& byte : noise) byte = static_cast<char>(random());
    struct Case {
        const char* name;
        std::optional<std::string> bytes;  // none: no file
        const char* reason;
    } cases[] = {
        {"missing", std::nullopt, "No such file or directory"},
        {"empty", std::string(), "the file is empty"},
        {"cut to its first 1000 bytes", real.substr(0, 1000), "no MP3 audio in it"},
        {"random bytes", noise, "no MP3 audio in it"},
        {"cut to its first 100000 bytes", real.substr(0, 100000),
         "it is cut short: its audio ends at 4.10 s of the 378.00 s its Info tag gives"},
    };
    for (const Case& c : cases) {
        fs::remove(track);
        if (c.bytes) std::ofstream(track, std::ios::binary) << *c.bytes;
        const std::string out = scratch + "/silent.mp4";
        const ProgramResult r = capture({"--out", out, "--start", "115", "--run-in", "0", "--frames", "3", "--size",
                                         "64x36", "--quiet"},
                                        {}, scratch + "/root/bin");
        EXPECT_EQ(r.exitCode, 0) << c.name << ": " << r.output;
        EXPECT_EQ(decodedVideoFrames(out), 3) << c.name;
        EXPECT_FALSE(hasAudio(out)) << c.name;
        EXPECT_EQ(r.output, "ofSoundPlayer: cannot use \"../data/" + musicName + "\": " + c.reason +
                                "; the player stays silent\ncapture: the video will be silent\n")
            << c.name;
        fs::remove(out);
    }
}
}  // namespace

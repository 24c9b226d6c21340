// The ffmpeg command line: run for real, raw frames come back from the video as they went in,
// with the preset and quality asked for and the music beside them; and file names are passed
// through untouched as single arguments.
#include "child_process.h"
#include "encoder_command.h"
#include "media_probe.h"
#include "run_program.h"
#include <algorithm>
#include <array>
#include <filesystem>
#include <gtest/gtest.h>
#include <unistd.h>

namespace {
using Args = std::vector<std::string>;
using Colour = std::array<unsigned char, 3>;

// The argument after the first `flag` at or after `from`, or "" when there is none.
std::string valueOf(const Args& args, const std::string& flag, size_t from = 0) {
    // The cast matches the iterator's signed offset type. Starting at args.size() is allowed: the
    // search range is then empty and the result is "".
    const auto it = std::find(args.begin() + static_cast<long>(from), args.end(), flag);
    // A flag that is the last word has no value after it, so that case is tested before it + 1 is
    // read.
    return it == args.end() || it + 1 == args.end() ? "" : *(it + 1);
}

bool has(const Args& args, const std::string& word) { return std::find(args.begin(), args.end(), word) != args.end(); }

// A missing word gives args.size(), which valueOf accepts as a start and answers with "".
size_t indexOf(const Args& args, const std::string& word) {
    return static_cast<size_t>(std::find(args.begin(), args.end(), word) - args.begin());
}

// Feeds the tests that only read the argument list, so nothing is started with these paths. Both
// sides are even and music is set; a test changes just the field it is about.
EncoderSettings settings() {
    EncoderSettings s;
    s.ffmpegPath = "/usr/bin/ffmpeg";
    s.width = 1280;
    s.height = 720;
    s.fps = 60;
    s.container = VideoContainer::Mp4;
    s.musicPath = "../data/Belkorin-Techno-1k-tempo-116-minus 6.mp3";
    s.musicOffsetSeconds = 12.5;
    s.outputPath = "out/.show.mp4.Ab12Cd.part";
    return s;
}

// The command run for real: frames of one colour each, encoded and decoded back.
class EncoderCommandRun : public ::testing::Test {
protected:
    // Both sides are even, so no padding is needed and the video should decode to exactly 64x48.
    // One raw frame is 64 * 48 * 3 = 9216 bytes.
    static constexpr int width = 64;
    static constexpr int height = 48;

    void SetUp() override {
        // A skip in SetUp leaves out the test body, but GoogleTest still calls TearDown, which is
        // why that checks for an empty scratch path.
        if (!haveFfmpeg()) GTEST_SKIP() << "ffmpeg is not installed";
        scratch = makeScratchFolder();
        ASSERT_FALSE(scratch.empty());
    }
    void TearDown() override {
        if (!scratch.empty()) std::filesystem::remove_all(scratch);
    }

    // Music, preset and quality stay at the defaults of EncoderSettings; a test that needs them
    // sets them on the copy it gets.
    EncoderSettings settingsFor(const std::string& name, VideoContainer container) const {
        EncoderSettings s;
        s.ffmpegPath = findProgram("ffmpeg");
        s.width = width;
        s.height = height;
        s.fps = 10;
        s.container = container;
        s.outputPath = scratch + "/" + name;
        return s;
    }

    // Runs the command on the frames, one colour each; ffmpeg's exit code.
    int encode(const EncoderSettings& s, const std::vector<Colour>& colours) const {
        ChildProcess ffmpeg;
        std::string error;
        // -1 stands for a child that never started, so it fails the callers' comparison with 0
        // just as a bad exit code does.
        if (!ffmpeg.start(encoderCommand(s), STDERR_FILENO, error)) return -1;
        std::vector<unsigned char> rgb(width * height * 3);
        for (const Colour& c : colours) {
            // Steps one pixel, three bytes, at a time, so the buffer is filled completely and can
            // be reused for the next colour.
            for (size_t i = 0; i < rgb.size(); i += 3) std::copy(c.begin(), c.end(), rgb.begin() + static_cast<long>(i));
            // A failed write only ends the feeding. finish() still runs, so the caller gets the
            // exit code of an ffmpeg that quit early.
            if (!ffmpeg.write(rgb.data(), rgb.size())) break;
        }
        return ffmpeg.finish();
    }

    std::string scratch;
};

TEST_F(EncoderCommandRun, TheFramesComeBackInOrderInTheirColoursSizeAndRate) {
    // No two colours are alike, so a swapped, repeated or lost frame shows up as a wrong colour at
    // its index.
    const std::vector<Colour> colours = {{220, 30, 30}, {30, 220, 30}, {30, 30, 220}, {240, 240, 240}, {128, 128, 128}};
    const struct {
        const char* name;
        VideoContainer container;
    } cases[] = {{"a b.mp4", VideoContainer::Mp4}, {"c.mkv", VideoContainer::Matroska}, {"d.webm", VideoContainer::WebM}};
    for (const auto& c : cases) {
        const EncoderSettings s = settingsFor(c.name, c.container);
        ASSERT_EQ(encode(s, colours), 0) << c.name;
        EXPECT_EQ(videoSize(s.outputPath), "64x48") << c.name;
        // 5 frames / 10 per second = 0.5 s. One frame more or less would give 0.6 or 0.4 s,
        // outside the tolerance of about half a frame.
        EXPECT_NEAR(mediaDuration(s.outputPath), 0.5, 0.051) << c.name << ": 5 frames at 10 a second";
        const auto back = frameColours(s.outputPath, width, height);
        // Must stop the test on a mismatch, because the loop below indexes back by the positions
        // in colours.
        ASSERT_EQ(back.size(), colours.size()) << c.name;
        for (size_t f = 0; f < colours.size(); ++f)
            for (int channel = 0; channel < 3; ++channel)
                EXPECT_NEAR(back[f][channel], colours[f][channel], 8) << c.name << " frame " << f << " channel " << channel;
    }
}

TEST_F(EncoderCommandRun, PresetAndQualityReachTheEncoder) {
    // Noise, which x264 can only keep by spending bits: a lower quality number keeps it closer
    // in a larger file.
    std::vector<Colour> noise(10);
    // A fixed seed gives the same noise on each run, and all cases encode the same frames, so
    // their file sizes can be compared. Unsigned overflow wraps by definition, and the shift takes
    // the better mixed upper bits.
    unsigned seed = 1;
    for (Colour& c : noise)
        for (unsigned char& v : c) v = static_cast<unsigned char>((seed = seed * 1103515245 + 12345) >> 16);
    struct Case {
        const char* preset;
        int quality;
        std::uintmax_t size = 0;
    };
    Case cases[] = {{"ultrafast", 40}, {"ultrafast", 10}, {"veryslow", 40}};
    for (Case& c : cases) {
        // The name is built from preset and quality, for example ultrafast40.mkv; the checks after
        // the loop open the files by these names.
        EncoderSettings s = settingsFor(std::string(c.preset) + std::to_string(c.quality) + ".mkv", VideoContainer::Matroska);
        s.preset = c.preset;
        s.quality = c.quality;
        ASSERT_EQ(encode(s, noise), 0);
        c.size = std::filesystem::file_size(s.outputPath);
        // x264 records the value with one decimal, so quality 40 is expected as "40.0".
        EXPECT_EQ(x264Setting(s.outputPath, "crf"), std::to_string(c.quality) + ".0") << c.preset;
    }
    // These two cases share the ultrafast preset, so only the quality can account for the
    // difference in size.
    EXPECT_GT(cases[1].size, cases[0].size) << "quality 10 keeps more than 40";
    // Presets differ in the tools x264 uses, which it writes into the stream: veryslow looks
    // at 16 reference frames, ultrafast at 1.
    EXPECT_EQ(x264Setting(scratch + "/ultrafast40.mkv", "ref"), "1");
    EXPECT_EQ(x264Setting(scratch + "/veryslow40.mkv", "ref"), "16");
}

TEST_F(EncoderCommandRun, MusicWithPicturesLeavesTheFramesTheVideo) {
    // A track may carry a picture larger than the frames: a cover, or a video of its own.
    const struct {
        const char* track;
        bool asCover;
    } cases[] = {{"with cover.mp3", true}, {"music video.mkv", false}};
    for (const auto& c : cases) {
        const std::string music = scratch + "/" + c.track;
        ASSERT_TRUE(makeMusicWithPicture(music, 320, 240, c.asCover));
        // Both rounds write the same music.mp4, so the second one also has to replace an existing
        // file.
        EncoderSettings s = settingsFor("music.mp4", VideoContainer::Mp4);
        s.musicPath = music;
        s.musicOffsetSeconds = 0.25;
        ASSERT_EQ(encode(s, std::vector<Colour>(5, Colour{30, 220, 30})), 0) << c.track;
        // Had the track's picture been picked as the video, the size would be 320x240 here.
        EXPECT_EQ(videoSize(s.outputPath), "64x48") << c.track;
        EXPECT_EQ(decodedVideoFrames(s.outputPath), 5) << c.track;
        EXPECT_TRUE(hasAudio(s.outputPath)) << c.track;
    }
}

TEST(EncoderCommand, SilentWithoutMusic) {
    EncoderSettings s = settings();
    s.musicPath.clear();
    const Args a = encoderCommand(s);
    EXPECT_FALSE(has(a, "-ss"));
    EXPECT_FALSE(has(a, "1:a:0"));
    EXPECT_FALSE(has(a, "-shortest"));
    EXPECT_FALSE(has(a, "-c:a"));
    // The one input left is the raw frames.
    EXPECT_EQ(std::count(a.begin(), a.end(), "-i"), 1);
}

TEST(EncoderCommand, ContainerIsNamedAndTheOutputComesLast) {
    struct Case {
        VideoContainer container;
        const char* muxer;
        const char* videoCodec;
        const char* audioCodec;
    };
    const Case cases[] = {
        {VideoContainer::Mp4, "mp4", "libx264", "aac"},
        {VideoContainer::Matroska, "matroska", "libx264", "aac"},
        {VideoContainer::WebM, "webm", "libvpx-vp9", "libopus"},
    };
    for (const Case& c : cases) {
        EncoderSettings s = settings();
        s.container = c.container;
        // Starts with a dash and holds spaces and shell characters, yet must arrive as one
        // unchanged last argument.
        s.outputPath = "-rf; $(reboot) `x`.part";
        const Args a = encoderCommand(s);
        // The indexes below subtract up to 3 from an unsigned size, which would wrap on a shorter
        // list.
        ASSERT_GE(a.size(), 3u);
        EXPECT_EQ(a.back(), s.outputPath);
        EXPECT_EQ(a[a.size() - 2], c.muxer);
        EXPECT_EQ(a[a.size() - 3], "-f");
        EXPECT_EQ(valueOf(a, "-c:v"), c.videoCodec);
        EXPECT_EQ(valueOf(a, "-c:a"), c.audioCodec);
        // Searching from -c:v onwards skips a -pix_fmt given earlier, such as one describing the
        // raw input.
        EXPECT_EQ(valueOf(a, "-pix_fmt", indexOf(a, "-c:v")), "yuv420p");
        // Comparing two truth values checks both directions: Mp4 must have exactly these flags,
        // and the other containers must not.
        EXPECT_EQ(valueOf(a, "-movflags") == "+frag_keyframe+empty_moov+delay_moov+default_base_moof",
                  c.container == VideoContainer::Mp4)
            << "an mp4 in fragments, its header knowing the encoders' delays";
    }
}

TEST(EncoderCommand, OddSidesArePaddedForChromaSubsampling) {
    EncoderSettings s = settings();
    EXPECT_FALSE(has(encoderCommand(s), "-vf"));
    s.width = 321;
    // yuv420p keeps one chroma sample for each 2x2 block, so both sides must be even. 321 becomes
    // ceil(160.5) * 2 = 322, while an even 720 stays 720.
    EXPECT_EQ(valueOf(encoderCommand(s), "-vf"), "pad=ceil(iw/2)*2:ceil(ih/2)*2");
    s.width = 320;
    s.height = 181;
    EXPECT_TRUE(has(encoderCommand(s), "-vf"));
}
}  // namespace

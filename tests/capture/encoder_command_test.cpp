// The ffmpeg argument list: raw frames in, the music from the right position, the named
// container out, and file names passed through untouched as single arguments.
#include "encoder_command.h"
#include <algorithm>
#include <gtest/gtest.h>

namespace {
using Args = std::vector<std::string>;

// The argument after the first `flag` at or after `from`, or "" when there is none.
std::string valueOf(const Args& args, const std::string& flag, size_t from = 0) {
    const auto it = std::find(args.begin() + static_cast<long>(from), args.end(), flag);
    return it == args.end() || it + 1 == args.end() ? "" : *(it + 1);
}

bool has(const Args& args, const std::string& word) { return std::find(args.begin(), args.end(), word) != args.end(); }

size_t indexOf(const Args& args, const std::string& word) {
    return static_cast<size_t>(std::find(args.begin(), args.end(), word) - args.begin());
}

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

TEST(EncoderCommand, RawFramesFromThePipeAtTheFrameRate) {
    const Args a = encoderCommand(settings());
    EXPECT_EQ(a.front(), "/usr/bin/ffmpeg");
    EXPECT_EQ(valueOf(a, "-f"), "rawvideo");
    EXPECT_EQ(valueOf(a, "-pix_fmt"), "rgb24");
    EXPECT_EQ(valueOf(a, "-video_size"), "1280x720");
    EXPECT_EQ(valueOf(a, "-framerate"), "60");
    EXPECT_EQ(valueOf(a, "-i"), "pipe:0");
    EXPECT_LT(indexOf(a, "-framerate"), indexOf(a, "pipe:0")) << "input options go before their input";
}

TEST(EncoderCommand, MusicFromTheOffsetPaddedToTheFramesLength) {
    const Args a = encoderCommand(settings());
    const size_t music = indexOf(a, "../data/Belkorin-Techno-1k-tempo-116-minus 6.mp3");
    ASSERT_LT(music, a.size()) << "the path with its spaces is one argument";
    EXPECT_EQ(a[music - 1], "-i");
    EXPECT_EQ(a[music - 3], "-ss") << "input seeking, just before the music";
    EXPECT_EQ(a[music - 2], "12.500000");
    EXPECT_EQ(valueOf(a, "-map"), "0:v:0");
    EXPECT_EQ(valueOf(a, "-map", indexOf(a, "0:v:0")), "1:a:0");
    EXPECT_EQ(valueOf(a, "-af"), "apad");
    EXPECT_TRUE(has(a, "-shortest"));
    EXPECT_EQ(valueOf(a, "-c:a"), "aac");
}

TEST(EncoderCommand, SilentWithoutMusic) {
    EncoderSettings s = settings();
    s.musicPath.clear();
    const Args a = encoderCommand(s);
    EXPECT_FALSE(has(a, "-ss"));
    EXPECT_FALSE(has(a, "1:a:0"));
    EXPECT_FALSE(has(a, "-shortest"));
    EXPECT_FALSE(has(a, "-c:a"));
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
        s.outputPath = "-rf; $(reboot) `x`.part";
        const Args a = encoderCommand(s);
        ASSERT_GE(a.size(), 3u);
        EXPECT_EQ(a.back(), s.outputPath);
        EXPECT_EQ(a[a.size() - 2], c.muxer);
        EXPECT_EQ(a[a.size() - 3], "-f");
        EXPECT_EQ(valueOf(a, "-c:v"), c.videoCodec);
        EXPECT_EQ(valueOf(a, "-c:a"), c.audioCodec);
        EXPECT_EQ(valueOf(a, "-pix_fmt", indexOf(a, "-c:v")), "yuv420p");
        EXPECT_EQ(has(a, "+faststart"), c.container == VideoContainer::Mp4);
    }
}

TEST(EncoderCommand, OddSidesArePaddedForChromaSubsampling) {
    EncoderSettings s = settings();
    EXPECT_FALSE(has(encoderCommand(s), "-vf"));
    s.width = 321;
    EXPECT_EQ(valueOf(encoderCommand(s), "-vf"), "pad=ceil(iw/2)*2:ceil(ih/2)*2");
    s.width = 320;
    s.height = 181;
    EXPECT_TRUE(has(encoderCommand(s), "-vf"));
}
}  // namespace

// A video through ffmpeg: it takes its name only when ffmpeg finished it, a failed or missing
// encoder leaves nothing behind, and the music starts at the offset and ends with the frames.
#include "media_probe.h"
#include "run_program.h"
#include "video_encoder.h"
#include <algorithm>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>
#include <vector>

namespace fs = std::filesystem;

namespace {
// Every frame buffer in these tests holds width * height * 3 bytes, here 64 * 48 * 3 = 9216, and
// settings() hands the encoder the same two numbers, so change the size only here.
constexpr int width = 64;
constexpr int height = 48;

// PATH belongs to the whole process, so a test may redirect it only because TearDown puts it back;
// otherwise later tests would search a folder that no longer exists.
class VideoEncoderTest : public ::testing::Test {
protected:
    void SetUp() override {
        scratch = makeScratchFolder();
        ASSERT_FALSE(scratch.empty());
        // Copied into a string before any test calls setenv, which may invalidate the pointer
        // getenv returned.
        savedPath = std::getenv("PATH");
    }
    void TearDown() override {
        setenv("PATH", savedPath.c_str(), 1);
        fs::remove_all(scratch);
    }

    // A stand-in for ffmpeg, first on PATH.
    void fakeFfmpeg(const std::string& script) {
        // May be called again within a test: an existing folder is no error, and opening the
        // script truncates the old one. The temporary stream closes at the end of its statement,
        // before anything runs the script; Linux refuses to execute a file still open for writing.
        fs::create_directories(scratch + "/fake");
        std::ofstream(scratch + "/fake/ffmpeg") << "#!/bin/sh\n" << script << "\n";
        fs::permissions(scratch + "/fake/ffmpeg", fs::perms::owner_all);
        // Built from savedPath rather than the current PATH, so repeated calls do not stack up,
        // and the scripts still find cat.
        setenv("PATH", (scratch + "/fake:" + savedPath).c_str(), 1);
    }

    EncoderSettings settings(VideoContainer container) const {
        EncoderSettings s;
        s.width = width;
        s.height = height;
        s.fps = 10;
        s.container = container;
        return s;
    }

    // Encodes `frames` grey frames; the result of finish().
    bool encode(VideoEncoder& video, EncoderSettings s, int frames, std::string& error) {
        std::vector<unsigned char> rgb(width * height * 3, 128);
        // Stops at the first step that fails and leaves that step's message in `error`; finish()
        // is reached only when every frame was accepted.
        if (!video.start(s, error)) return false;
        for (int i = 0; i < frames; ++i)
            if (!video.write(rgb.data(), rgb.size(), error)) return false;
        return video.finish(error);
    }

    // Lists folders and dot files too, in no particular order, so a caller expecting several names
    // must sort them or only count them.
    std::vector<std::string> filesIn(const std::string& folder) const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        return names;
    }

    std::string scratch;
    std::string savedPath;
};

TEST_F(VideoEncoderTest, WithoutFfmpegNothingIsReserved) {
    // The replaced PATH names a single folder that does not exist, so the test also holds on a
    // machine where ffmpeg is installed.
    setenv("PATH", (scratch + "/nothing-here").c_str(), 1);
    VideoEncoder video;
    std::string error;
    EXPECT_FALSE(video.prepare(scratch + "/show.mp4", error));
    EXPECT_NE(error.find("ffmpeg"), std::string::npos) << error;
    EXPECT_TRUE(filesIn(scratch).empty());
}

TEST_F(VideoEncoderTest, UnwritablePlacesAreRefusedAtPrepare) {
    // With an encoder to be found, a refusal can only come from the path itself.
    fakeFfmpeg("exit 0");
    // A regular file standing where a folder is needed stops even root, whom permission bits would
    // not.
    std::ofstream(scratch + "/file") << "x";
    fs::create_directories(scratch + "/taken.mp4");
    struct Case {
        std::string path;
        const char* reason;
    };
    const Case cases[] = {{scratch + "/file/show.mp4", "cannot write"}, {scratch + "/taken.mp4", "is a folder"}};
    for (const Case& c : cases) {
        VideoEncoder video;
        std::string error;
        EXPECT_FALSE(video.prepare(c.path, error)) << c.path;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
}

TEST_F(VideoEncoderTest, AFailingEncoderLeavesNothingBehindAndSaysWhy) {
    const char* scripts[] = {
        "echo 'fake encoder: broken' >&2; exit 3",                   // gone before the first frame
        "cat > /dev/null; echo 'fake encoder: disk full' >&2; exit 1",  // fails at the end
    };
    for (const char* script : scripts) {
        fakeFfmpeg(script);
        VideoEncoder video;
        std::string error;
        ASSERT_TRUE(video.prepare(scratch + "/show.mp4", error)) << error;
        EXPECT_EQ(filesIn(scratch), std::vector<std::string>{"fake"}) << "nothing on disk before the first frame";
        // The test does not fix which step fails: with the first script it may be start, a write
        // or finish. Whichever it is, the encoder's own words must reach `error`.
        EXPECT_FALSE(encode(video, settings(VideoContainer::Mp4), 100, error));
        EXPECT_NE(error.find("fake encoder:"), std::string::npos) << error;
        EXPECT_EQ(filesIn(scratch), std::vector<std::string>{"fake"}) << script;
    }
}

// ffmpeg reports some errors met while closing the video (a full disk) and still exits 0: its
// log, where every line is an error, says the video is not whole.
TEST_F(VideoEncoderTest, AnEncoderThatReportsAnErrorAndExitsZeroHasFailed) {
    struct Case {
        const char* script;
        // The names expected in the scratch folder afterwards, in sorted order, because the
        // listing is sorted before it is compared.
        std::vector<std::string> left;
        const char* kept;  // what the error adds
    };
    // The first script writes nothing to its output, so no video may remain. The second loops over
    // its arguments until `last` holds the final one, the output path, and puts four bytes there;
    // finish() still fails, but those bytes are kept under the video's name and the message says
    // where. Its exit status is that of the closing echo, 0.
    const Case cases[] = {
        {"cat > /dev/null; echo 'Error closing file out.part: No space left on device' >&2; exit 0", {"fake"}, ""},
        {"for last; do :; done; printf 'part' > \"$last\"; cat > /dev/null; "
         "echo 'Error closing file out.part: No space left on device' >&2",
         {"fake", "show.mp4"},
         "; what it wrote before is in "},
    };
    for (const Case& c : cases) {
        fakeFfmpeg(c.script);
        VideoEncoder video;
        std::string error;
        ASSERT_TRUE(video.prepare(scratch + "/show.mp4", error)) << error;
        EXPECT_FALSE(encode(video, settings(VideoContainer::Mp4), 10, error)) << c.script;
        EXPECT_EQ(error, std::string("ffmpeg reported an error as it finished: Error closing file out.part: No space "
                                     "left on device") +
                             (*c.kept ? c.kept + scratch + "/show.mp4" : ""))
            << c.script;
        std::vector<std::string> left = filesIn(scratch);
        std::sort(left.begin(), left.end());
        EXPECT_EQ(left, c.left) << c.script;
        // Clears the kept video so that a following case starts from the fake folder alone;
        // removing a file that is not there is no error.
        fs::remove(scratch + "/show.mp4");
    }
}

TEST_F(VideoEncoderTest, AnAbandonedVideoLeavesNothingBehind) {
    fakeFfmpeg("cat > /dev/null");
    {
        // The inner scope destroys the encoder, started but never finished, before the folder is
        // listed.
        VideoEncoder video;
        std::string error;
        ASSERT_TRUE(video.prepare(scratch + "/show.mp4", error)) << error;
        ASSERT_TRUE(video.start(settings(VideoContainer::Mp4), error)) << error;
    }
    EXPECT_EQ(filesIn(scratch), std::vector<std::string>{"fake"});
}

// What an unfinished capture of the same video left goes at the next prepare; a part file a
// live writer holds, another video's and files merely named alike stay.
TEST_F(VideoEncoderTest, PrepareRemovesOnlyThisVideosPartFilesThatNoWriterHolds) {
    fakeFfmpeg("cat > /dev/null");
    const std::string stale = scratch + "/.show.mp4.Ab12Cd.part";
    const std::string held = scratch + "/.show.mp4.Ef34Gh.part";
    // Each name misses being removable by one point: the first fits the pattern but is locked,
    // then come another video's name, one without the six characters, one without the leading dot
    // and one with a further ending.
    const std::vector<std::string> kept = {held, scratch + "/.other.mp4.Ab12Cd.part", scratch + "/.show.mp4.part",
                                           scratch + "/show.mp4.Ab12Cd.part", scratch + "/.show.mp4.Ab12Cd.part.txt"};
    std::ofstream(stale) << "half a video";
    for (const std::string& path : kept) std::ofstream(path) << "x";
    // flock belongs to this opening of the file, so a second opening conflicts with it even inside
    // the same process. The descriptor must stay open until prepare returns, since closing it
    // drops the lock.
    const int heldFd = open(held.c_str(), O_RDONLY);
    ASSERT_GE(heldFd, 0);
    ASSERT_EQ(flock(heldFd, LOCK_EX), 0);

    VideoEncoder video;
    std::string error;
    ::testing::internal::CaptureStderr();
    // The result is only stored here: a failed ASSERT returns at once, which would leave stderr
    // captured and the descriptor open.
    const bool prepared = video.prepare(scratch + "/show.mp4", error);
    const std::string said = ::testing::internal::GetCapturedStderr();
    close(heldFd);
    ASSERT_TRUE(prepared) << error;
    EXPECT_FALSE(fs::exists(stale));
    for (const std::string& path : kept) EXPECT_TRUE(fs::exists(path)) << path;
    // Comparing the whole text also shows that no other file was reported as removed.
    EXPECT_EQ(said, "capture: removed " + stale + ", left by a capture of " + scratch + "/show.mp4 that did not finish\n");
}

// While it writes, a video's part file is held: another capture of the same video leaves it.
TEST_F(VideoEncoderTest, AVideoBeingWrittenKeepsItsPartFileFromAnotherCapture) {
    fakeFfmpeg("cat > /dev/null");
    VideoEncoder first;
    std::string error;
    ASSERT_TRUE(first.prepare(scratch + "/show.mp4", error)) << error;
    ASSERT_TRUE(first.start(settings(VideoContainer::Mp4), error)) << error;
    VideoEncoder second;
    // Runs while the first encoder is between start and finish; the second is never started, so it
    // should add no file of its own.
    ASSERT_TRUE(second.prepare(scratch + "/show.mp4", error)) << error;
    std::vector<std::string> names = filesIn(scratch);
    EXPECT_EQ(names.size(), 2u) << "fake and the first capture's part file";
    std::vector<unsigned char> rgb(width * height * 3, 128);
    EXPECT_TRUE(first.write(rgb.data(), rgb.size(), error)) << error;
    EXPECT_TRUE(first.finish(error)) << error;
    // The fake encoder only discards its input, so this file was not written by it: a clean exit
    // without any message is enough for the video to take its name.
    EXPECT_TRUE(fs::exists(scratch + "/show.mp4"));
}

TEST_F(VideoEncoderTest, TheVideoTakesItsNameOnlyWhenFinished) {
    if (!haveFfmpeg()) GTEST_SKIP() << "ffmpeg is not installed";
    // The folder `out` does not exist yet; the encoder has to create it.
    const std::string path = scratch + "/out/clip.mkv";
    VideoEncoder video;
    std::string error;
    ASSERT_TRUE(video.prepare(path, error)) << error;
    std::vector<unsigned char> rgb(width * height * 3, 200);
    ASSERT_TRUE(video.start(settings(VideoContainer::Matroska), error)) << error;
    for (int i = 0; i < 7; ++i) ASSERT_TRUE(video.write(rgb.data(), rgb.size(), error)) << error;
    // Looked at after the last write and before finish, the latest moment at which the name must
    // still be free.
    EXPECT_FALSE(fs::exists(path));
    ASSERT_TRUE(video.finish(error)) << error;
    EXPECT_EQ(filesIn(scratch + "/out"), std::vector<std::string>{"clip.mkv"});
    EXPECT_EQ(decodedVideoFrames(path), 7);
    EXPECT_FALSE(hasAudio(path));
}

TEST_F(VideoEncoderTest, MusicStartsAtTheOffsetAndTheFramesSetTheLength) {
    if (!haveFfmpeg()) GTEST_SKIP() << "ffmpeg is not installed";
    // The space in the name checks that the path reaches ffmpeg as one argument.
    const std::string music = scratch + "/music track.mp3";  // 2 s of silence, then 3 s of tone
    ASSERT_TRUE(makeMusic(music, 2, 3));
    struct Case {
        double offset;
        int frames;          // at 10 fps
        bool loudAtStart;
        bool loudAtEnd;
    };
    // In the last row 20 frames last 2 s, while the 5 s track has only 0.5 s left after 4.5 s. The
    // start window, 0.05 to 0.35 s, falls in the tone, and the end window, 1.6 to 1.9 s, in the
    // silence after it.
    const Case cases[] = {
        {0, 10, false, false},   // silence only
        {2, 10, true, true},     // the tone from the first frame
        {4.5, 20, true, false},  // half a second of tone, then silence past the track's end
    };
    for (const Case& c : cases) {
        // The same path serves every row, so from the second row on a finished video must replace
        // an existing one.
        const std::string path = scratch + "/music.mp4";
        VideoEncoder video;
        std::string error;
        ASSERT_TRUE(video.prepare(path, error)) << error;
        EncoderSettings s = settings(VideoContainer::Mp4);
        s.musicPath = music;
        s.musicOffsetSeconds = c.offset;
        ASSERT_TRUE(encode(video, s, c.frames, error)) << error;
        ASSERT_TRUE(hasAudio(path));
        // The tolerance is one frame at 10 fps. Were the music to set the length, the first row
        // would last 5 s instead of 1, and the last 0.5 s instead of 2.
        EXPECT_NEAR(mediaDuration(path), c.frames / 10.0, 0.1) << "offset " << c.offset;
        const double length = c.frames / 10.0;
        EXPECT_EQ(meanVolume(path, 0.05, 0.3) > -30, c.loudAtStart) << "offset " << c.offset;
        EXPECT_EQ(meanVolume(path, length - 0.4, 0.3) > -30, c.loudAtEnd) << "offset " << c.offset;
    }
}
}  // namespace

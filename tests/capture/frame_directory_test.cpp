// PNG frames in a folder: the folder is made, a file in its way is refused, a frame comes
// back from its PNG pixel for pixel, and a frame that cannot be written (full disk, /dev/full,
// read-only) is named with the system's reason, the frames before it kept whole.
#include "../unwritable_places.h"
#include "frame_directory.h"
#include "run_program.h"
#include <random>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <set>
#include <stb/stb_image.h>
#include <vector>

namespace fs = std::filesystem;

namespace {
class FrameDirectoryTest : public ::testing::Test {
protected:
    // A failed ASSERT here keeps the test body from running, so no test writes into a path built
    // on an empty folder name.
    void SetUp() override { scratch = makeScratchFolder(); ASSERT_FALSE(scratch.empty()); }
    void TearDown() override { fs::remove_all(scratch); }
    std::string scratch;
};

// Zero padding makes the order of the names the order of the frames, up to index 999999.
TEST(FrameFileName, SixDigitsFromZero) {
    EXPECT_EQ(frameFileName(0), "frame-000000.png");
    EXPECT_EQ(frameFileName(42), "frame-000042.png");
    EXPECT_EQ(frameFileName(999999), "frame-999999.png");
}

TEST_F(FrameDirectoryTest, MakesTheFolderWithItsParentsAndLeavesNoProbeBehind) {
    // Only the scratch folder exists beforehand, so open() has to make a, b and frames itself.
    const std::string folder = scratch + "/a/b/frames";
    FrameDirectory frames;
    std::string error;
    ASSERT_TRUE(frames.open(folder, error)) << error;
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(FrameDirectoryTest, RefusesAFolderWhereAFileIs) {
    std::ofstream(scratch + "/file") << "x";
    // The second path has the file as its parent, so the folder cannot be made beneath it. Both
    // errors must name the folder that was asked for.
    for (const std::string& folder : {scratch + "/file", scratch + "/file/frames"}) {
        FrameDirectory frames;
        std::string error;
        EXPECT_FALSE(frames.open(folder, error)) << folder;
        EXPECT_NE(error.find(folder), std::string::npos) << error;
    }
}

TEST_F(FrameDirectoryTest, FrameRoundTripsThroughItsPng) {
    const int width = 5, height = 3;
    std::vector<unsigned char> rgb(width * height * 3);
    // The bytes wrap past 255 (byte 15 is 255, byte 16 is 16), but all 45 differ because 17 is
    // odd, so a flipped row, swapped channel or shifted pixel shows up.
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<unsigned char>(i * 17);
    FrameDirectory frames;
    std::string error;
    ASSERT_TRUE(frames.open(scratch, error)) << error;
    ASSERT_TRUE(frames.write(7, rgb.data(), width, height, error)) << error;

    int w = 0, h = 0, channels = 0;
    // The last argument asks for three channels in the result, while `channels` still gets the
    // file's own count, so the check for 3 below proves the PNG carries no alpha.
    unsigned char* back = stbi_load((scratch + "/frame-000007.png").c_str(), &w, &h, &channels, 3);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(w, width);
    EXPECT_EQ(h, height);
    EXPECT_EQ(channels, 3);
    EXPECT_TRUE(std::equal(rgb.begin(), rgb.end(), back)) << "rows top down, no padding";
    stbi_image_free(back);
}

// Noise, which PNG cannot make smaller: a few such frames fill a disk of a few pages.
std::vector<unsigned char> noiseFrame(int width, int height, unsigned seed) {
    // The seed alone decides the pixels, so a failing run can be repeated with the same frames.
    std::mt19937 random(seed);
    std::vector<unsigned char> rgb(static_cast<size_t>(width) * height * 3);
    for (unsigned char& byte : rgb) byte = static_cast<unsigned char>(random());
    return rgb;
}

bool holdsFrame(const std::string& png, const std::vector<unsigned char>& rgb, int width, int height) {
    int w = 0, h = 0, channels = 0;
    unsigned char* back = stbi_load(png.c_str(), &w, &h, &channels, 3);
    // The order matters: std::equal reads rgb.size() bytes from `back` without a bound of its own,
    // so the pointer and the size are checked first. A PNG that does not decode gives false.
    const bool same = back && w == width && h == height && std::equal(rgb.begin(), rgb.end(), back);
    stbi_image_free(back);
    return same;
}

// Directory entries come in no set order; a set lets them be compared with the expected names.
std::set<std::string> filesIn(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    return names;
}

// The second argument is a count, not an index: 90 frames end at frame 89.
TEST(FramesKept, NamesTheFirstAndLastFrameKept) {
    EXPECT_EQ(framesKept("out", 0), "no frame was written");
    EXPECT_EQ(framesKept("out", 1), "frame-000000.png is kept in out");
    EXPECT_EQ(framesKept("out", 90), "frame-000000.png to frame-000089.png are kept in out");
}

TEST_F(FrameDirectoryTest, AFullDiskStopsAtTheFrameThatDidNotFitAndKeepsThoseBefore) {
    const std::string folder = scratch + "/disk";
    fs::create_directory(folder);
    TinyTmpfs disk(folder, "size=64k");
    if (!disk.mounted()) GTEST_SKIP() << "mounting a tmpfs needs root; the link to /dev/full stands in";
    // One frame holds 48 * 48 * 3 = 6912 bytes of noise, so 64k takes nine at most and the loop's
    // 40 is ample.
    const int side = 48;
    FrameDirectory frames;
    std::string error;
    ASSERT_TRUE(frames.open(folder, error)) << error;
    std::vector<std::vector<unsigned char>> written;
    for (int index = 0; index < 40; ++index) {
        // The frame is stored before it is written, so the last entry is the one that failed: if
        // frame 8 does not fit, there are 9 entries and `failed` is 8. Seeding by index keeps one
        // frame from passing for another.
        written.push_back(noiseFrame(side, side, index));
        if (!frames.write(index, written.back().data(), side, side, error)) break;
    }
    const int failed = static_cast<int>(written.size()) - 1;
    ASSERT_GT(failed, 0) << "some frames fit, then one does not: " << error;
    ASSERT_LT(failed, 39) << "the disk never filled";
    EXPECT_EQ(error, "cannot write " + folder + "/" + frameFileName(failed) + ": No space left on device");
    std::set<std::string> kept;
    for (int index = 0; index < failed; ++index) {
        kept.insert(frameFileName(index));
        EXPECT_TRUE(holdsFrame(folder + "/" + frameFileName(index), written[index], side, side)) << index;
    }
    // `kept` holds only the frames before the failure, so a partial file under the failed frame's
    // name would break the equality.
    EXPECT_EQ(filesIn(folder), kept) << "the frame cut short is removed";
}

TEST_F(FrameDirectoryTest, AFrameThatCannotBeWrittenIsNamedWithTheReasonAndRemoved) {
    struct Case {
        // False skips the case instead of failing it.
        const char* name;
        // Makes frame 1's write fail; false where this machine cannot.
        std::function<bool(const std::string& folder, TinyTmpfs& disk)> spoil;
        const char* reason;
    } cases[] = {
        {"a link to /dev/full",
         [](const std::string& folder, TinyTmpfs&) {
             // Opening frame 1's name for writing follows the link to /dev/full, where writes fail
             // with ENOSPC, so this case needs no root. The link itself must be gone afterwards,
             // as filesIn() would list it.
             fs::create_symlink("/dev/full", folder + "/" + frameFileName(1));
             return true;
         },
         "No space left on device"},
        {"a folder turned read-only",
         [](const std::string& folder, TinyTmpfs& disk) {
             // mounted() is asked first, so the remount is tried only on the test's own tmpfs and
             // never on an ordinary folder.
             return disk.mounted() && mount(nullptr, folder.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, nullptr) == 0;
         },
         "Read-only file system"},
    };
    const int side = 8;
    for (const Case& c : cases) {
        // `c` refers into the array itself, so the pointer difference is the case's index and each
        // case gets a folder of its own. A copy in the loop would break this.
        const std::string folder = scratch + "/" + std::to_string(&c - cases);
        fs::create_directory(folder);
        // A frame here is 8 * 8 * 3 = 192 bytes, so 1m cannot run out and the failure has to come
        // from `spoil`.
        TinyTmpfs disk(folder, "size=1m");
        FrameDirectory frames;
        std::string error;
        ASSERT_TRUE(frames.open(folder, error)) << error;
        const std::vector<unsigned char> first = noiseFrame(side, side, 1);
        // Frame 0 goes in before the folder is spoiled: open() succeeds, and there is a good frame
        // that the later failure must leave alone.
        ASSERT_TRUE(frames.write(0, first.data(), side, side, error)) << error;
        if (!c.spoil(folder, disk)) {
            std::printf("skipped %s: it needs root\n", c.name);
            // Moving on, where GTEST_SKIP would leave the test, lets the remaining cases run.
            continue;
        }
        EXPECT_FALSE(frames.write(1, first.data(), side, side, error)) << c.name;
        EXPECT_EQ(error, "cannot write " + folder + "/" + frameFileName(1) + ": " + c.reason);
        EXPECT_EQ(filesIn(folder), std::set<std::string>{frameFileName(0)}) << c.name;
        EXPECT_TRUE(holdsFrame(folder + "/" + frameFileName(0), first, side, side)) << c.name;
    }
}
}  // namespace

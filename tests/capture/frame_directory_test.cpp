// PNG frames in a folder: the folder is made, a file in its way is refused, and a frame
// comes back from its PNG pixel for pixel.
#include "frame_directory.h"
#include "run_program.h"
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <vector>

namespace fs = std::filesystem;

namespace {
class FrameDirectoryTest : public ::testing::Test {
protected:
    void SetUp() override { scratch = makeScratchFolder(); ASSERT_FALSE(scratch.empty()); }
    void TearDown() override { fs::remove_all(scratch); }
    std::string scratch;
};

TEST(FrameFileName, SixDigitsFromZero) {
    // Zero padding makes the order by name the order by index, up to frame 999999.
    EXPECT_EQ(frameFileName(0), "frame-000000.png");
    EXPECT_EQ(frameFileName(42), "frame-000042.png");
    EXPECT_EQ(frameFileName(999999), "frame-999999.png");
}

TEST_F(FrameDirectoryTest, MakesTheFolderWithItsParentsAndLeavesNoProbeBehind) {
    const std::string folder = scratch + "/a/b/frames";
    FrameDirectory frames;
    std::string error;
    ASSERT_TRUE(frames.open(folder, error)) << error;
    EXPECT_TRUE(fs::is_directory(folder));
    // Anything open() writes to try out the folder must be gone again, or it would lie among the
    // frames.
    EXPECT_TRUE(fs::is_empty(folder));
}

TEST_F(FrameDirectoryTest, RefusesAFolderWhereAFileIs) {
    std::ofstream(scratch + "/file") << "x";
    // The first path is itself a file; the second has a file as its parent, so the folder cannot
    // be created there.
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
    // The 45 bytes are all different, since 17 is odd and they number fewer than 256, so a flipped
    // row or swapped channel cannot go unnoticed. A row is 15 bytes, not a multiple of 4, so row
    // padding would shift the pixels.
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = static_cast<unsigned char>(i * 17);
    FrameDirectory frames;
    std::string error;
    ASSERT_TRUE(frames.open(scratch, error)) << error;
    ASSERT_TRUE(frames.write(7, rgb.data(), width, height, error)) << error;

    int w = 0, h = 0, channels = 0;
    // The last argument asks for three channels in the result, but channels receives the count
    // stored in the file, so the check below shows that the PNG has no alpha.
    unsigned char* back = stbi_load((scratch + "/frame-000007.png").c_str(), &w, &h, &channels, 3);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(w, width);
    EXPECT_EQ(h, height);
    EXPECT_EQ(channels, 3);
    EXPECT_TRUE(std::equal(rgb.begin(), rgb.end(), back)) << "rows top down, no padding";
    // stb_image allocated the pixels, and the caller has to release them.
    stbi_image_free(back);
}
}  // namespace

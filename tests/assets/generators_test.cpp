// The generators make the same files every time: a rebuild anywhere gives the show the very
// pictures and track it was tested with.
#include "picture.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

class GeneratorTest : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/asset-generators-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }

    int run(const std::string& command) { return std::system(command.c_str()); }

    fs::path folder;
};

TEST_F(GeneratorTest, PicturesComeOutByteForByteTheSame) {
    ASSERT_EQ(run("'" MAKE_PICTURES "' '" + folder.string() + "' '" SHOW_FONT_DIR "' >/dev/null"), 0);
    int compared = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
        const std::string name = entry.path().filename().string();
        EXPECT_EQ(contents(entry.path()), contents(dataPath(name))) << name;
        ++compared;
    }
    EXPECT_EQ(compared, 29);
}

TEST_F(GeneratorTest, TrackComesOutByteForByteTheSame) {
    const fs::path track = folder / "track.mp3";
    ASSERT_EQ(run("'" MAKE_TRACK "' '" + track.string() + "' >/dev/null"), 0);
    EXPECT_TRUE(contents(track) == contents(dataPath("Belkorin-Techno-1k-tempo-116-minus 6.mp3")));
}

}  // namespace

// Every picture the show loads is in the data folder with the size it is drawn at and four
// channels: three-channel files load as GL_RGB8 textures, which image units refuse.
#include "picture.h"

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <cctype>

namespace {

// Turns a table of picture names and expected sizes into one test per row. Each test finds its
// file through dataPath and asks stbi_info for width, height and channel count, which reads the
// header and does not decode the pixels.
struct PictureFile {
    const char* name;
    int width, height;
};

// A new picture needs only a row here, since ValuesIn takes the length from the array.
const PictureFile kPictures[] = {
    {"floppy720.png", 1280, 720},  {"greet1.png", 1280, 720},   {"greet2.png", 1280, 720},
    {"greet3.png", 1280, 720},     {"greet4.png", 1280, 720},   {"greet5.png", 1280, 720},
    {"greet6.png", 1280, 720},     {"greet7.png", 1280, 720},   {"greet8.png", 1280, 720},
    {"greet9.png", 1280, 720},     {"greet10.png", 1280, 720},  {"greet11b.png", 1280, 720},
    {"greet12.png", 1280, 720},    {"greet13.png", 1280, 720},  {"greet14.png", 1280, 720},
    {"greet15.png", 1280, 720},    {"greet16.png", 1280, 720},  {"greet17.png", 1280, 720},
    {"greet18.png", 1280, 720},    {"greet19b.png", 1280, 720}, {"greet20.png", 1280, 720},
    {"greet21.png", 1280, 720},    {"greet22h.png", 1280, 720}, {"21.png", 3840, 2160},
    {"22.png", 3840, 2160},        {"white.png", 1280, 720},    {"1.png", 1280, 720},
    {"44n.png", 3840, 2160},       {"lewo.png", 3840, 2160},
};

class PictureFileTest : public testing::TestWithParam<PictureFile> {};

TEST_P(PictureFileTest, HasTheShowsSizeAndFourChannels) {
    const PictureFile& expected = GetParam();
    const std::string path = dataPath(expected.name);
    int width = 0, height = 0, channels = 0;
    // Stops here on failure, because the zeros left in the three variables would only add
    // misleading size and channel failures.
    ASSERT_TRUE(stbi_info(path.c_str(), &width, &height, &channels)) << path << ": " << stbi_failure_reason();
    EXPECT_EQ(width, expected.width);
    EXPECT_EQ(height, expected.height);
    // stbi_info reports the channels of the file itself, so a picture saved without alpha gives 3
    // here.
    EXPECT_EQ(channels, 4);
}

INSTANTIATE_TEST_SUITE_P(ShowPictures, PictureFileTest, testing::ValuesIn(kPictures),
                         [](const testing::TestParamInfo<PictureFile>& info) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and they must be unique: "greet11b.png" becomes
                             // "greet11b_png".
                             std::string name = info.param.name;
                             // The cast matters where char is signed, as isalnum is undefined for
                             // negative values other than EOF.
                             for (char& c : name)
                                 if (!isalnum(static_cast<unsigned char>(c))) c = '_';
                             return name;
                         });

}  // namespace

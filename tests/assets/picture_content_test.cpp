// What the pictures show, as far as the show depends on it: imprints are opaque dark ink on
// white inside the part of the field that stays on screen; slides are transparent around
// content that sits where they are drawn.
#include "picture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr int kScreenWidth = 3840, kScreenHeight = 2160;
constexpr int kBar = kScreenHeight / 8;  // the letterbox bars

const std::vector<std::string> kGreetings = {
    "greet1.png",  "greet2.png",  "greet3.png",  "greet4.png",   "greet5.png",  "greet6.png",
    "greet7.png",  "greet8.png",  "greet9.png",  "greet10.png",  "greet11b.png", "greet12.png",
    "greet13.png", "greet14.png", "greet15.png", "greet16.png",  "greet17.png", "greet18.png",
    "greet19b.png", "greet20.png", "greet21.png", "greet22h.png"};

bool isOpaque(const unsigned char* p) { return p[3] == 255; }
bool isPureWhite(const unsigned char* p) { return p[0] == 255 && p[1] == 255 && p[2] == 255 && p[3] == 255; }

TEST(WhitePicture, IsOpaqueWhiteEverywhere) {
    Picture white(dataPath("white.png"));
    EXPECT_EQ(white.fractionOf(isPureWhite), 1.0);
}

class ImprintPictureTest : public testing::TestWithParam<std::string> {};

TEST_P(ImprintPictureTest, IsOpaqueInkOnWhiteInsideTheFieldsVisiblePart) {
    Picture picture(dataPath(GetParam()));
    EXPECT_EQ(picture.fractionOf(isOpaque), 1.0);
    EXPECT_TRUE(isPureWhite(picture.pixel(0, 0)));
    // Enough ink to read as big letters, not so much that it floods the field.
    const double ink = picture.fractionOf(isInk);
    EXPECT_GT(ink, 0.03);
    EXPECT_LT(ink, 0.3);
    // During the greetings the field is zoomed by up to 1.26 and turned by about 5 degrees,
    // with the bars over it; the ink must stay inside what remains on screen.
    const InkBox box = picture.boxOf(isInk);
    EXPECT_GE(box.left, 190);
    EXPECT_LE(box.right, 1090);
    EXPECT_GE(box.top, 170);
    EXPECT_LE(box.bottom, 550);
}

std::vector<std::string> imprintPictures() {
    std::vector<std::string> names = kGreetings;
    names.push_back("1.png");
    return names;
}

INSTANTIATE_TEST_SUITE_P(ShowPictures, ImprintPictureTest, testing::ValuesIn(imprintPictures()),
                         [](const testing::TestParamInfo<std::string>& info) {
                             return info.param.substr(0, info.param.find('.'));
                         });

TEST(Greetings, AreAllDifferent) {
    std::vector<Picture> pictures;
    for (const std::string& name : kGreetings) pictures.emplace_back(dataPath(name));
    for (size_t a = 0; a < pictures.size(); ++a)
        for (size_t b = a + 1; b < pictures.size(); ++b)
            EXPECT_FALSE(pictures[a].samePixelsAs(pictures[b])) << kGreetings[a] << " and " << kGreetings[b];
}

TEST(FloppyPicture, IsAnOpaqueDrawingCentredBetweenTheBars) {
    // Bound for the whole show, mostly seen unzoomed: the bars hide the field's top and
    // bottom 90 rows.
    Picture floppy(dataPath("floppy720.png"));
    EXPECT_EQ(floppy.fractionOf(isOpaque), 1.0);
    const InkBox box = floppy.boxOf(isInk);
    ASSERT_FALSE(box.empty());
    EXPECT_GE(box.top, 90);
    EXPECT_LT(box.bottom, 720 - 90);
    EXPECT_NEAR((box.left + box.right) / 2.0, 640.0, 8.0);
    EXPECT_NEAR((box.top + box.bottom) / 2.0, 360.0, 8.0);
}

TEST(IntroSlides, ShownTogetherTheirTextsNeverMeet) {
    Picture left(dataPath("21.png")), right(dataPath("22.png"));
    const InkBox a = left.boxOf(isVisible), b = right.boxOf(isVisible);
    ASSERT_FALSE(a.empty());
    ASSERT_FALSE(b.empty());
    // They travel sideways only, so rows apart means apart at every moment.
    EXPECT_LT(a.bottom, b.top);
    // Between the bars, and on screen at either end of their travel of W/16 + W/320.
    const int travel = kScreenWidth / 16 + kScreenWidth / 320;
    for (const InkBox& box : {a, b}) {
        EXPECT_GE(box.top, kBar);
        EXPECT_LT(box.bottom, kScreenHeight - kBar);
        EXPECT_GE(box.left, travel);
        EXPECT_LT(box.right, kScreenWidth - travel);
    }
    // Mostly transparent: the field shows through.
    EXPECT_LT(left.fractionOf(isVisible), 0.25);
    EXPECT_LT(right.fractionOf(isVisible), 0.25);
}

TEST(TitlePicture, IsCentredBetweenTheBarsOverATransparentScreen) {
    Picture title(dataPath("44n.png"));
    const InkBox box = title.boxOf(isVisible);
    ASSERT_FALSE(box.empty());
    EXPECT_GE(box.top, kBar);
    EXPECT_LT(box.bottom, kScreenHeight - kBar);
    EXPECT_NEAR((box.left + box.right) / 2.0, kScreenWidth / 2.0, kScreenWidth * 0.02);
    EXPECT_LT(title.fractionOf(isVisible), 0.3);
}

TEST(ClosingSlide, KeepsItsContentInThePartThatReachesTheScreen) {
    // Drawn from x = W/16 + W/2 = 2160 (moving to 2040), so only its first 1680 columns show.
    Picture slide(dataPath("lewo.png"));
    const InkBox box = slide.boxOf(isVisible);
    ASSERT_FALSE(box.empty());
    EXPECT_LT(box.right, kScreenWidth - (kScreenWidth / 16 + kScreenWidth / 2));
    EXPECT_GT(box.left, 0);
}

}  // namespace

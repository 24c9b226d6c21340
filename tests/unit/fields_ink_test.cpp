// How inked a picture's pixel is for the reaction-diffusion field ("data/GS.cs" inkOf):
// clamp((0.85 - luminance) * 2, 0, 1) * alpha, luminance 0.299 r + 0.587 g + 0.114 b.
#include "fields/field_grid.h"
#include "fields/ink_picture.h"
#include <gtest/gtest.h>
#include <vector>

namespace {
TEST(InkPicture, InkOfAPixel) {
    const struct {
        uint8_t rgba[4];
        float ink;
    } cases[] = {
        {{255, 255, 255, 255}, 0.f},        // white
        {{0, 0, 0, 255}, 1.f},              // black
        {{0, 0, 0, 0}, 0.f},                // transparent: an empty unit loads this
        {{0, 0, 0, 51}, 0.2f},              // a fifth opaque
        {{128, 128, 128, 255}, 0.696078f},  // (0.85 - 0.501961) * 2
        {{255, 0, 0, 255}, 1.f},            // red: luminance 0.299
        {{0, 255, 0, 255}, 0.526f},         // green: (0.85 - 0.587) * 2
        {{230, 230, 230, 255}, 0.f},        // light grey, above 0.85 * 255: none
    };
    for (const auto& c : cases)
        EXPECT_NEAR(inkOfPixel(c.rgba), c.ink, 1e-6f) << int(c.rgba[0]) << " " << int(c.rgba[1]) << " " << int(c.rgba[3]);
}

TEST(InkPicture, CellsOutsideASmallerPictureHaveNoInkAndRowsKnowTheirInk) {
    // 2 x 2 black picture: cells (0..1, 0..1) inked, everything else not.
    const std::vector<uint8_t> black = {0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255};
    InkPicture picture;
    picture.load(black.data(), 2, 2);
    EXPECT_EQ(picture.ink[0], 1.f);
    EXPECT_EQ(picture.ink[fieldWidth + 1], 1.f);
    EXPECT_EQ(picture.ink[2], 0.f);
    EXPECT_EQ(picture.ink[2 * fieldWidth], 0.f);
    EXPECT_EQ(picture.rowInked[1], 1);
    EXPECT_EQ(picture.rowInked[2], 0);
    picture.clear();
    EXPECT_EQ(picture.ink[0], 0.f);
    EXPECT_EQ(picture.rowInked[0], 0);
}
}  // namespace

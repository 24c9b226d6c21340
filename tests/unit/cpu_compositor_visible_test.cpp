// The processor compositor samples a picture only where it has texels that are not transparent:
// the frames must be the very bytes of sampling the whole picture. A picture transparent but for
// a block of noise (and colour under alpha 0 everywhere else, which must not leak), drawn as the
// intro slides and as the title, one sample and four, at the field's size and at 1920 x 1080.
#include "fields/field_grid.h"
#include "render/cpu_compositor.h"
#include <gtest/gtest.h>
#include <cstdint>
#include <random>
#include <vector>

namespace {
constexpr int pictureWidth = 3840, pictureHeight = 2160;

std::vector<uint8_t> blockOfNoise() {
    std::mt19937 random(11);
    std::vector<uint8_t> picture(static_cast<size_t>(pictureWidth) * pictureHeight * 4);
    for (int y = 0; y < pictureHeight; ++y)
        for (int x = 0; x < pictureWidth; ++x) {
            uint8_t* p = &picture[4 * (static_cast<size_t>(y) * pictureWidth + x)];
            for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(random());
            const bool inBlock = x >= 701 && x <= 1902 && y >= 999 && y <= 1301;
            p[3] = inBlock ? static_cast<uint8_t>(random() | 1) : 0;
        }
    return picture;
}

TEST(CpuCompositorVisibleArea, LeavesTheFrameAsSamplingTheWholePictureDoes) {
    const std::vector<uint8_t> picture = blockOfNoise();
    const CpuPicture whole{picture.data(), pictureWidth, pictureHeight, PictureArea{}};
    const CpuPicture narrowed{picture.data(), pictureWidth, pictureHeight,
                              visibleAreaOf(picture.data(), pictureWidth, pictureHeight)};
    ASSERT_EQ(narrowed.visible.left, 701);
    ASSERT_EQ(narrowed.visible.right, 1902);
    ASSERT_EQ(narrowed.visible.top, 999);
    ASSERT_EQ(narrowed.visible.bottom, 1301);

    const std::vector<uint32_t> field(fieldCells, 0xff402010u);
    struct Screen {
        int width, height, samples;
    };
    for (const Screen screen : {Screen{1280, 720, 1}, Screen{1280, 720, 4}, Screen{1920, 1080, 4}}) {
        // The slides sliding in, then drifting apart; the title fading.
        for (float showTime : {5.f, 20.f, 38.f, 89.f}) {
            SCOPED_TRACE(testing::Message() << screen.width << "x" << screen.height << ", " << screen.samples
                                            << " samples, " << showTime << " s");
            CpuCompositor all, visibleOnly;
            all.compose({showTime, screen.width, screen.height, field.data(), whole, whole, whole,
                         {255, 255, 255, 255}, screen.samples});
            visibleOnly.compose({showTime, screen.width, screen.height, field.data(), narrowed, narrowed, narrowed,
                                 {255, 255, 255, 255}, screen.samples});
            const size_t bytes = static_cast<size_t>(screen.width) * screen.height * 4;
            int differ = 0;
            for (size_t i = 0; i < bytes; ++i) differ += all.frame()[i] != visibleOnly.frame()[i];
            EXPECT_EQ(differ, 0);
        }
    }
}

TEST(CpuCompositorVisibleArea, OfAPictureWithNothingVisibleIsEmpty) {
    std::vector<uint8_t> picture(64 * 32 * 4, 200);
    for (size_t i = 3; i < picture.size(); i += 4) picture[i] = 0;
    EXPECT_TRUE(visibleAreaOf(picture.data(), 64, 32).empty());
    picture[4 * (5 * 64 + 63) + 3] = 1;  // one texel, in the last column
    const PictureArea one = visibleAreaOf(picture.data(), 64, 32);
    EXPECT_EQ(one.left, 63);
    EXPECT_EQ(one.right, 63);
    EXPECT_EQ(one.top, 5);
    EXPECT_EQ(one.bottom, 5);
}
}  // namespace

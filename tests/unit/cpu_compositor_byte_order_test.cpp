// A frame composed in a window's byte order (BGRA) is the RGBA frame with each pixel's red and
// blue swapped and nothing else changed: over the slides, the title, the close-ups and the turned
// field, on every row of the window.
#include "fields/field_grid.h"
#include "render/cpu_compositor.h"
#include <gtest/gtest.h>
#include <cstdint>
#include <random>
#include <vector>

namespace {
std::vector<uint8_t> noise(size_t bytes, unsigned seed) {
    std::mt19937 random(seed);
    std::vector<uint8_t> pixels(bytes);
    for (uint8_t& b : pixels) b = static_cast<uint8_t>(random());
    return pixels;
}

TEST(CpuCompositorByteOrder, BlueFirstSwapsRedAndBlueOfTheSameFrame) {
    constexpr int pictureWidth = 960, pictureHeight = 540, width = 1920, height = 1080;
    const std::vector<uint8_t> field = noise(static_cast<size_t>(fieldCells) * 4, 3);
    const std::vector<uint8_t> picture = noise(static_cast<size_t>(pictureWidth) * pictureHeight * 4, 5);
    const CpuPicture slide{picture.data(), pictureWidth, pictureHeight,
                           visibleAreaOf(picture.data(), pictureWidth, pictureHeight)};
    // The slides, the title over the field, a close-up, the turned field.
    for (float showTime : {20.f, 89.f, 136.f, 150.f}) {
        SCOPED_TRACE(testing::Message() << showTime << " s");
        CpuCompositorFrame frame{showTime, width, height, reinterpret_cast<const uint32_t*>(field.data()),
                                 slide, slide, slide, {255, 255, 255, 255}, 1};
        CpuCompositor rgba, bgra;
        rgba.compose(frame);
        frame.blueFirst = true;
        bgra.compose(frame);
        std::vector<uint8_t> expected(rgba.frame(), rgba.frame() + static_cast<size_t>(width) * height * 4);
        for (size_t p = 0; p < expected.size(); p += 4) std::swap(expected[p], expected[p + 2]);
        const std::vector<uint8_t> composed(bgra.frame(), bgra.frame() + expected.size());
        int differ = 0;
        for (size_t i = 0; i < expected.size(); ++i) differ += composed[i] != expected[i];
        EXPECT_EQ(differ, 0);
    }
}
}  // namespace

// Dropping the alpha of a frame's pixels, and swapping red and blue for a BGRA window: every
// length a row can have against the vector width (none, fewer than a vector, a vector and a
// bit, a frame's row), each byte where it belongs, and nothing written past the last pixel.
#include "ofRgbaToRgb.h"
#include <gtest/gtest.h>
#include <cstdint>
#include <utility>
#include <vector>

namespace {
const size_t rowLengths[] = {0, 1, 7, 31, 32, 33, 65, 1281};
}  // namespace

TEST(ToolkitRgbaToRgb, KeepsEachPixelsColourInOrderAndWritesNothingBeyond) {
    for (size_t pixels : rowLengths) {
        std::vector<unsigned char> rgba(pixels * 4);
        for (size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<unsigned char>(i * 7 + i / 4);
        const unsigned char untouched = 0xA5;
        std::vector<unsigned char> rgb(pixels * 3 + 16, untouched);
        ofCopyRgbaToRgb(rgba.data(), rgb.data(), pixels);
        std::vector<unsigned char> expected(pixels * 3 + 16, untouched);
        for (size_t p = 0; p < pixels; ++p)
            for (int c = 0; c < 3; ++c) expected[p * 3 + c] = rgba[p * 4 + c];
        EXPECT_EQ(rgb, expected) << pixels << " pixels";
    }
}

TEST(ToolkitRgbaToRgb, SwappingRedAndBlueTouchesOnlyThoseBytesOfThosePixels) {
    for (size_t pixels : rowLengths) {
        const unsigned char untouched = 0xA5;
        std::vector<unsigned char> rgba(pixels * 4 + 16, untouched);
        for (size_t i = 0; i < pixels * 4; ++i) rgba[i] = static_cast<unsigned char>(i * 7 + i / 4);
        std::vector<unsigned char> expected = rgba;
        for (size_t p = 0; p < pixels; ++p) std::swap(expected[p * 4], expected[p * 4 + 2]);
        ofSwapRedAndBlue(rgba.data(), pixels);
        EXPECT_EQ(rgba, expected) << pixels << " pixels";
    }
}

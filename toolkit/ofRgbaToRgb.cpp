// Compiled once per instruction set by Highway's foreach_target; the dispatcher at the end
// picks the best one the processor offers.
#undef HWY_TARGET_INCLUDE
// foreach_target.h includes this file again under this name for the further targets, and each pass
// runs the define anew, hence the #undef before it.
#define HWY_TARGET_INCLUDE "ofRgbaToRgb.cpp"
#include "hwy/foreach_target.h"  // IWYU pragma: keep

#include "hwy/highway.h"
#include "ofRgbaToRgb.h"
#include <utility>

HWY_BEFORE_NAMESPACE();
namespace ofpixels {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

// Whole vectors first, then the remainder one pixel at a time. With 16 lanes and 20 pixels, one
// vector step reads 64 bytes and writes 48, and the second loop copies the last 4 pixels; no step
// reaches past either buffer.
void CopyRgbaToRgb(const unsigned char* rgba, unsigned char* rgb, size_t pixels) {
    const hn::ScalableTag<uint8_t> d;
    const size_t lanes = hn::Lanes(d);
    size_t i = 0;
    for (; i + lanes <= pixels; i += lanes) {
        hn::Vec<decltype(d)> r, g, b, a;
        hn::LoadInterleaved4(d, rgba + 4 * i, r, g, b, a);
        hn::StoreInterleaved3(r, g, b, d, rgb + 3 * i);
    }
    for (; i < pixels; ++i) {
        rgb[3 * i] = rgba[4 * i];
        rgb[3 * i + 1] = rgba[4 * i + 1];
        rgb[3 * i + 2] = rgba[4 * i + 2];
    }
}

void SwapRedAndBlue(unsigned char* pixels, size_t count) {
    const hn::ScalableTag<uint8_t> d;
    const size_t lanes = hn::Lanes(d);
    size_t i = 0;
    for (; i + lanes <= count; i += lanes) {
        hn::Vec<decltype(d)> r, g, b, a;
        hn::LoadInterleaved4(d, pixels + 4 * i, r, g, b, a);
        // All four channels are in registers before anything is written, so working in place is
        // sound; alpha returns to its own position.
        hn::StoreInterleaved4(b, g, r, a, d, pixels + 4 * i);
    }
    for (; i < count; ++i) std::swap(pixels[4 * i], pixels[4 * i + 2]);
}

}  // namespace HWY_NAMESPACE
}  // namespace ofpixels
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace ofpixels {
// Builds the table of per-target versions that the dispatch below chooses from. It sits under
// HWY_ONCE so that the repeated passes define it, and the public functions, a single time.
HWY_EXPORT(CopyRgbaToRgb);
HWY_EXPORT(SwapRedAndBlue);
}  // namespace ofpixels

void ofCopyRgbaToRgb(const unsigned char* rgba, unsigned char* rgb, size_t pixels) {
    HWY_DYNAMIC_DISPATCH(ofpixels::CopyRgbaToRgb)(rgba, rgb, pixels);
}

void ofSwapRedAndBlue(unsigned char* pixels, size_t pixelCount) {
    HWY_DYNAMIC_DISPATCH(ofpixels::SwapRedAndBlue)(pixels, pixelCount);
}
#endif

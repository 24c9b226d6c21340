// The processor compositor's inner loops: blending a row of a picture over the frame, and
// bilinear texels (GL_LINEAR, clamped to the edge, in
// float as the renderer filters, or GL_NEAREST) of an RGBA8 picture along a row of the target, several
// pixels at a time with Highway's vectors, one at a time for a row's ragged end. Both give
// the same values.
// Use: linearTexelsAlongRow({rgba, w, h, false, s0, ds, t0, dt}, first, count, out);
#pragma once
#include <algorithm>
#include <cstdint>

// A picture sampled along a row: pixel x samples at s = s0 + ds (x + 0.5), t = t0 + dt (x + 0.5),
// in texels; the picture's rows top first, or bottom first as a frame buffer keeps them.
struct LinearRow {
    const uint8_t* rgba;
    int width, height;
    bool bottomRowFirst;
    float s0, ds, t0, dt;
};

// Pixels x in [first, first + count) into out[0, count), RGBA8 (R in the low byte).
void linearTexelsAlongRow(const LinearRow& row, int first, int count, uint32_t* out);
// linearTexelsAlongRow in two steps, for a row whose texels all come from the same two
// picture rows (dt == 0): first each picture row (its index in memory) filtered across for
// pixels [first, first + count), kept as four planes of `count` floats, R first; then two
// such rows, the sample's upper and lower, blended by the row's weight wy. The same values.
void filterPictureRow(const LinearRow& row, int pictureRow, int first, int count, float* planes);
void blendFilteredRows(const float* rowA, const float* rowB, int count, float wy, uint32_t* out);
// The same with GL_NEAREST: the texel the sample point falls in, clamped to the edge.
void nearestTexelsAlongRow(const LinearRow& row, int first, int count, uint32_t* out);

// dst = src tinted by (255, 255, 255, alpha), alpha-blended over dst (colour by the source's
// alpha, alpha towards opaque), in 8 bits, for `count` RGBA8 pixels.
void blendRowOver(const uint32_t* src, int alpha, uint32_t* dst, int count);

// a * b / 255 rounded, as 8-bit colour arithmetic multiplies.
inline int mul255(int a, int b) {
    const int t = a * b + 128;
    return (t + (t >> 8)) >> 8;
}

inline int floorToInt(float f) {
    const int i = static_cast<int>(f);
    return i - (f < static_cast<float>(i));
}

// One pixel of blendRowOver.
inline uint32_t blendOver(uint32_t src, int alpha, uint32_t dst) {
    const int sa = mul255(alpha, static_cast<int>(src >> 24)), keep = 255 - sa;
    uint32_t pixel = 0;
    for (int c = 0; c < 3; ++c)
        pixel |= static_cast<uint32_t>(mul255(static_cast<int>((src >> (8 * c)) & 255), sa) +
                                       mul255(static_cast<int>((dst >> (8 * c)) & 255), keep))
                 << (8 * c);
    return pixel | static_cast<uint32_t>(sa + mul255(static_cast<int>(dst >> 24), keep)) << 24;
}

// One pixel of nearestTexelsAlongRow.
inline uint32_t nearestTexelAt(const LinearRow& r, int x) {
    const float px = static_cast<float>(x) + 0.5f;
    const int xa = std::clamp(floorToInt(r.s0 + r.ds * px), 0, r.width - 1);
    int ya = std::clamp(floorToInt(r.t0 + r.dt * px), 0, r.height - 1);
    if (r.bottomRowFirst) ya = r.height - 1 - ya;
    const uint8_t* p = r.rgba + 4 * (static_cast<size_t>(ya) * r.width + xa);
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}

// The two picture rows (their indices in memory) that every pixel of a row with dt == 0
// blends, and the second one's weight, as linearTexelAt finds them.
struct BlendedRows {
    int first, second;
    float weight;
};
inline BlendedRows blendedRowsOf(const LinearRow& r) {
    const float ft = r.t0 - 0.5f;  // t0 + dt (x + 0.5) - 0.5 with dt == 0
    const int y0 = floorToInt(ft);
    int ya = std::clamp(y0, 0, r.height - 1), yb = std::clamp(y0 + 1, 0, r.height - 1);
    if (r.bottomRowFirst) {
        ya = r.height - 1 - ya;
        yb = r.height - 1 - yb;
    }
    return {ya, yb, ft - static_cast<float>(y0)};
}

// One pixel, as the vectors compute it.
inline uint32_t linearTexelAt(const LinearRow& r, int x) {
    const float px = static_cast<float>(x) + 0.5f;
    const float fs = r.s0 + r.ds * px - 0.5f, ft = r.t0 + r.dt * px - 0.5f;
    const int x0 = floorToInt(fs), y0 = floorToInt(ft);
    const float wx = fs - static_cast<float>(x0), wy = ft - static_cast<float>(y0);
    const int xa = std::clamp(x0, 0, r.width - 1), xb = std::clamp(x0 + 1, 0, r.width - 1);
    int ya = std::clamp(y0, 0, r.height - 1), yb = std::clamp(y0 + 1, 0, r.height - 1);
    if (r.bottomRowFirst) {
        ya = r.height - 1 - ya;
        yb = r.height - 1 - yb;
    }
    const uint8_t* p00 = r.rgba + 4 * (static_cast<size_t>(ya) * r.width + xa);
    const uint8_t* p10 = r.rgba + 4 * (static_cast<size_t>(ya) * r.width + xb);
    const uint8_t* p01 = r.rgba + 4 * (static_cast<size_t>(yb) * r.width + xa);
    const uint8_t* p11 = r.rgba + 4 * (static_cast<size_t>(yb) * r.width + xb);
    uint32_t pixel = 0;
    for (int c = 0; c < 4; ++c) {
        const float top = p00[c] + (p10[c] - p00[c]) * wx;
        const float bottom = p01[c] + (p11[c] - p01[c]) * wx;
        pixel |= static_cast<uint32_t>(static_cast<int>(top + (bottom - top) * wy + 0.5f)) << (8 * c);
    }
    return pixel;
}

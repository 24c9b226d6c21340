/*
 * Finds which pixels a frame touches, as integer boxes. areaOfPoints projects 3D corners to one
 * clamped box, and areasApart joins a frame's boxes through areaAround wherever joining costs no
 * extra pixels. A default area stands for "nothing": functions return it when no pixel is left,
 * and a union passes over it. No state is kept between calls.
 */
#include "render/lit_frame_area.h"
#include <algorithm>
#include <cmath>

namespace {
// A sample lies inside its pixel; one pixel more covers the renderer's snapping of the
// corners to its sub-pixel grid and its rounding against ours.
constexpr float marginPixels = 1;
}  // namespace

ScreenArea areaAround(const ScreenArea& a, const ScreenArea& b) {
    if (a.empty()) return b;
    if (b.empty()) return a;
    const int left = std::min(a.x, b.x), bottom = std::min(a.y, b.y);
    const int right = std::max(a.x + a.width, b.x + b.width), top = std::max(a.y + a.height, b.y + b.height);
    return {left, bottom, right - left, top - bottom};
}

ScreenArea areaWithin(const ScreenArea& a, const ScreenArea& b) {
    const int left = std::max(a.x, b.x), bottom = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width), top = std::min(a.y + a.height, b.y + b.height);
    if (right <= left || top <= bottom) return {};
    return {left, bottom, right - left, top - bottom};
}

ScreenAreas areasApart(ScreenAreas areas) {
    const auto pixels = [](const ScreenArea& a) { return static_cast<long>(a.width) * a.height; };
    // Runs from the end because erase moves the later areas down one place; going forwards would
    // skip the one moved into i.
    for (int i = areas.size() - 1; i >= 0; --i)
        if (areas[i].empty()) areas.erase(i);
    // A grown box may now take one passed over before: start again after each merge.
    for (bool merged = true; merged;) {
        merged = false;
        for (int i = 0; i < areas.size() && !merged; ++i) {
            for (int j = i + 1; j < areas.size() && !merged; ++j) {
                const ScreenArea box = areaAround(areas[i], areas[j]);
                // Two 10 x 10 areas side by side have a box of 200 pixels, no more than their sum,
                // and merge; one pixel apart the box takes 210 and they stay separate.
                if (pixels(box) > pixels(areas[i]) + pixels(areas[j])) continue;
                areas[i] = box;
                areas.erase(j);
                merged = true;
            }
        }
    }
    return areas;
}

ScreenArea areaOfPoints(const glm::mat4& viewProjection, int screenWidth, int screenHeight,
                        const std::vector<glm::vec3>& points) {
    glm::vec2 low(INFINITY), high(-INFINITY);
    for (const glm::vec3& p : points) {
        const glm::vec4 clip = viewProjection * glm::vec4(p, 1.f);
        // At w of 0 or below the division would fail or mirror the point. The negated test also
        // catches NaN.
        if (!(clip.w > 0.f)) return {0, 0, screenWidth, screenHeight};
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        low = glm::min(low, ndc);
        high = glm::max(high, ndc);
    }
    if (points.empty()) return {};
    // Normalised device coordinates to pixels: -1 is the screen's first pixel edge, 1 its last.
    const auto toPixels = [](float ndc, int size) { return (ndc * 0.5f + 0.5f) * static_cast<float>(size); };
    const float width = static_cast<float>(screenWidth), height = static_cast<float>(screenHeight);
    // On a screen 100 wide, -0.5 to 0.5 maps to 25 and 75, widened to 24 and 76. Clamping in float
    // keeps far-off points from overflowing the int casts below.
    const float x0 = std::max(std::floor(toPixels(low.x, screenWidth)) - marginPixels, 0.f);
    const float x1 = std::min(std::ceil(toPixels(high.x, screenWidth)) + marginPixels, width);
    const float y0 = std::max(std::floor(toPixels(low.y, screenHeight)) - marginPixels, 0.f);
    const float y1 = std::min(std::ceil(toPixels(high.y, screenHeight)) + marginPixels, height);
    if (!(x0 < x1 && y0 < y1)) return {};
    return {static_cast<int>(x0), static_cast<int>(y0), static_cast<int>(x1 - x0), static_cast<int>(y1 - y0)};
}

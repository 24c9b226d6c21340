// The part of the screen a lit frame drawn only where it shows can change: the frame is black
// elsewhere, so its samples need clearing, drawing and resolving there alone.
// Use: areas = areasApart({areaOfPoints(viewProjection, w, h, corners), slideArea}).
// Plain math, no GL: tests call it directly.
#pragma once
#include "ofShadowMapArea.h"
#include <glm/glm.hpp>
#include <array>
#include <cassert>
#include <initializer_list>
#include <vector>

// Pixels [x, x + width) x [y, y + height) of the screen, rows from the bottom as GL counts them.
using ScreenArea = ofShadowMapArea;

// The areas of one frame: at most the closing slide and the two bodies, held in place so that
// a frame allocates nothing.
class ScreenAreas {
public:
    static constexpr int capacity = 3;
    ScreenAreas() = default;
    ScreenAreas(std::initializer_list<ScreenArea> areas) {
        for (const ScreenArea& area : areas) push(area);
    }
    void push(const ScreenArea& area) {
        assert(count_ < capacity);
        items_[count_++] = area;
    }
    void erase(int index) {
        for (int i = index; i + 1 < count_; ++i) items_[i] = items_[i + 1];
        --count_;
    }
    int size() const { return count_; }
    ScreenArea& operator[](int i) { return items_[i]; }
    const ScreenArea& operator[](int i) const { return items_[i]; }
    const ScreenArea* begin() const { return items_.data(); }
    const ScreenArea* end() const { return items_.data() + count_; }

private:
    std::array<ScreenArea, capacity> items_{};
    int count_ = 0;
};

// The smallest area holding both (an empty one adds nothing).
ScreenArea areaAround(const ScreenArea& a, const ScreenArea& b);

// The part of `a` inside `b`.
ScreenArea areaWithin(const ScreenArea& a, const ScreenArea& b);

// The non-empty areas, any two whose box holds no more pixels than both apart made that box,
// until no two are: parted bodies and a slide beside them are cleared and resolved apart.
ScreenAreas areasApart(ScreenAreas areas);

// Every pixel that a sample of triangles with these corners can land in, as `viewProjection`
// projects them onto a screen of this size: their projection's bounds and a pixel around them,
// within the screen. The whole screen where a corner is not in front of the camera.
ScreenArea areaOfPoints(const glm::mat4& viewProjection, int screenWidth, int screenHeight,
                        const std::vector<glm::vec3>& points);

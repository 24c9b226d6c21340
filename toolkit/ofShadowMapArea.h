// Which part of a shadow depth map a set of receivers can read. A depth pass that renders only
// that part (scissored) leaves every look-up from those receivers as a full pass would: the
// renderer fills each texel from the geometry alone, whatever else the pass renders.
// Use: area = ofShadowMapAreaOf(viewProjection, 1024, 1024, boxMin, boxMax), then render the
// pass with the scissor set to the area, or skip it when the area is empty.
// Plain math, no GL: tests call it directly.
#pragma once
#include <glm/glm.hpp>

// Texels [x, x + width) x [y, y + height) of a map, rows counted from the bottom as GL does.
struct ofShadowMapArea {
    int x = 0, y = 0, width = 0, height = 0;
    bool empty() const { return width <= 0 || height <= 0; }
};

// The texels of a map rendered with `viewProjection` that look-ups from points inside the
// box [boxMin, boxMax] can read: the box's projection, widened by two texels for the 2 x 2
// filter's footprint and for a cube map's seams, where a look-up near a face's edge reads the
// neighbouring face. The whole map where the box reaches the plane of the light (its
// projection is unbounded there), empty where the box lies behind the light or beside the view.
ofShadowMapArea ofShadowMapAreaOf(const glm::mat4& viewProjection, int mapWidth, int mapHeight, const glm::vec3& boxMin,
                                  const glm::vec3& boxMax);

#include "ofShadowMapArea.h"
#include <algorithm>
#include <cmath>

namespace {
// Texels of margin on each side: a linear look-up reads the texel pair around its point, and
// one more covers rounding and the texels a cube seam borrows from the next face.
constexpr int marginTexels = 2;
}  // namespace

ofShadowMapArea ofShadowMapAreaOf(const glm::mat4& viewProjection, int mapWidth, int mapHeight, const glm::vec3& boxMin,
                                  const glm::vec3& boxMax) {
    const ofShadowMapArea whole{0, 0, mapWidth, mapHeight};
    glm::vec2 low(INFINITY), high(-INFINITY);
    int behind = 0;
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 p((corner & 1) ? boxMax.x : boxMin.x, (corner & 2) ? boxMax.y : boxMin.y,
                          (corner & 4) ? boxMax.z : boxMin.z);
        const glm::vec4 clip = viewProjection * glm::vec4(p, 1.f);
        if (!(clip.w > 0.f)) {
            ++behind;
            continue;
        }
        const glm::vec2 ndc = glm::vec2(clip) / clip.w;
        low = glm::min(low, ndc);
        high = glm::max(high, ndc);
    }
    if (behind == 8) return {};
    if (behind > 0) return whole;

    // Normalised device coordinates to texels: -1 is the map's first texel edge, 1 its last.
    const auto toTexels = [](float ndc, int size) { return (ndc * 0.5f + 0.5f) * static_cast<float>(size); };
    const float x0 = std::floor(toTexels(low.x, mapWidth)) - marginTexels;
    const float x1 = std::ceil(toTexels(high.x, mapWidth)) + marginTexels;
    const float y0 = std::floor(toTexels(low.y, mapHeight)) - marginTexels;
    const float y1 = std::ceil(toTexels(high.y, mapHeight)) + marginTexels;
    if (x1 <= 0 || y1 <= 0 || x0 >= static_cast<float>(mapWidth) || y0 >= static_cast<float>(mapHeight)) return {};
    const int left = static_cast<int>(std::max(x0, 0.f));
    const int bottom = static_cast<int>(std::max(y0, 0.f));
    const int right = static_cast<int>(std::min(x1, static_cast<float>(mapWidth)));
    const int top = static_cast<int>(std::min(y1, static_cast<float>(mapHeight)));
    return {left, bottom, right - left, top - bottom};
}

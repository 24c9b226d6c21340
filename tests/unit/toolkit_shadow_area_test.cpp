// The part of a shadow map that receivers in a box can read, for a cube face looking down -z
// from the origin (90 degrees, a 64-texel map) and a box 10 units away.
#include "ofShadowMapArea.h"
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

namespace {
constexpr int mapSize = 64;
const glm::mat4 faceView = glm::perspective(glm::radians(90.f), 1.f, 1.f, 100.f) *
                           glm::lookAt(glm::vec3(0), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0));

TEST(ShadowMapArea, CoversTheBoxsProjectionWithTwoTexelsAroundIt) {
    const struct {
        const char* what;
        glm::vec3 min, max;
        ofShadowMapArea expected;
    } cases[] = {
        // Half a unit either side at distance 10 spans texels 30.4 to 33.6 of 64.
        {"ahead", {-0.5f, -0.5f, -10.5f}, {0.5f, 0.5f, -10}, {28, 28, 8, 8}},
        // Right and up: x and y from 2 to 4 at distance 10 are texels 38.4 to 44.8.
        {"right and up", {2, 2, -10}, {4, 4, -10}, {36, 36, 11, 11}},
        // Beyond the right edge by less than the margin: the seam's neighbour reads it.
        {"at the edge", {10.1f, -1, -10}, {10.2f, 1, -10}, {62, 26, 2, 12}},
        {"beside the view", {12, -1, -10}, {13, 1, -10}, {}},
        {"behind the light", {-1, -1, 5}, {1, 1, 10}, {}},
        {"around the light", {-1, -1, -1}, {1, 1, 1}, {0, 0, mapSize, mapSize}},
        {"across the light's plane", {-1, -1, -10}, {1, 1, 2}, {0, 0, mapSize, mapSize}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ofShadowMapArea area = ofShadowMapAreaOf(faceView, mapSize, mapSize, c.min, c.max);
        EXPECT_EQ(area.x, c.expected.x);
        EXPECT_EQ(area.y, c.expected.y);
        EXPECT_EQ(area.width, c.expected.width);
        EXPECT_EQ(area.height, c.expected.height);
        EXPECT_EQ(area.empty(), c.expected.empty());
    }
}
}  // namespace

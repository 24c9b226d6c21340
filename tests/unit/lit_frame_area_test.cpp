// The parts of the screen a lean lit frame can change: the bodies' corners as the camera
// projects them, with a pixel around, beside the closing slide's area, kept apart where their
// box would cover more. A 64 x 48 screen
// seen from the origin down -z with 90 degrees of vertical view.
#include "render/lit_frame_area.h"
#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>
#include <vector>

namespace {
constexpr int screenWidth = 64;
constexpr int screenHeight = 48;
const glm::mat4 viewProjection =
    glm::perspective(glm::radians(90.f), static_cast<float>(screenWidth) / screenHeight, 1.f, 100.f) *
    glm::lookAt(glm::vec3(0), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0));

void expectArea(const ScreenArea& area, const ScreenArea& expected) {
    EXPECT_EQ(area.x, expected.x);
    EXPECT_EQ(area.y, expected.y);
    EXPECT_EQ(area.width, expected.width);
    EXPECT_EQ(area.height, expected.height);
    EXPECT_EQ(area.empty(), expected.empty());
}

TEST(LitFrameArea, HoldsThePointsProjectionWithAPixelAround) {
    const struct {
        const char* what;
        std::vector<glm::vec3> points;
        ScreenArea expected;
    } cases[] = {
        // At distance 10 a unit spans 2.4 pixels: x from -1 to 0.5 is pixels 29.6 to 33.2,
        // y from -0.5 to 1 is 22.8 to 26.4.
        {"ahead", {{-1, -0.5f, -10}, {0.5f, 1, -10}, {0, 0, -10}}, {28, 21, 7, 7}},
        // The same x and y twice as near lie twice as far out: pixels 34.4 to 36.8 and 26.4 to 28.8.
        {"at two depths", {{1, 1, -5}, {1, 1, -10}}, {33, 25, 5, 5}},
        // x from 12 to 20 at distance 10 is pixels 60.8 to 80: cut at the screen's edge.
        {"across the right edge", {{12, 0, -10}, {20, 0.1f, -10}}, {59, 23, 5, 3}},
        {"beside the view", {{14, 0, -10}, {15, 0, -10}}, {}},
        {"one behind the camera", {{0, 0, -10}, {0, 0, 1}}, {0, 0, screenWidth, screenHeight}},
        {"none", {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expectArea(areaOfPoints(viewProjection, screenWidth, screenHeight, c.points), c.expected);
    }
}

TEST(LitFrameArea, AroundTwoAreasHoldsBothAndAnEmptyOneAddsNothing) {
    const struct {
        const char* what;
        ScreenArea a, b, expected;
    } cases[] = {
        {"apart", {2, 3, 4, 5}, {10, 1, 2, 2}, {2, 1, 10, 7}},
        {"one inside the other", {0, 0, 20, 20}, {5, 5, 2, 2}, {0, 0, 20, 20}},
        {"the first empty", {9, 9, 0, 4}, {1, 2, 3, 4}, {1, 2, 3, 4}},
        {"the second empty", {1, 2, 3, 4}, {}, {1, 2, 3, 4}},
        {"both empty", {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expectArea(areaAround(c.a, c.b), c.expected);
    }
}
TEST(LitFrameArea, WithinAnotherIsTheOverlapAndNothingWhereTheyMeetNot) {
    const struct {
        const char* what;
        ScreenArea a, b, expected;
    } cases[] = {
        {"overlapping", {2, 3, 10, 10}, {5, 0, 20, 8}, {5, 3, 7, 5}},
        {"inside", {5, 5, 2, 2}, {0, 0, 20, 20}, {5, 5, 2, 2}},
        {"edge to edge", {0, 0, 10, 10}, {10, 0, 5, 5}, {}},
        {"apart", {0, 0, 4, 4}, {9, 9, 2, 2}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        expectArea(areaWithin(c.a, c.b), c.expected);
    }
}

TEST(LitFrameArea, AreasApartAreJoinedWhereTheirBoxCoversNoMorePixels) {
    const struct {
        const char* what;
        ScreenAreas areas, expected;
    } cases[] = {
        {"far apart: 2400 pixels in their box against 200", {{0, 0, 10, 10}, {50, 30, 10, 10}},
         {{0, 0, 10, 10}, {50, 30, 10, 10}}},
        {"mostly overlapping", {{0, 0, 10, 10}, {2, 2, 10, 10}}, {{0, 0, 12, 12}}},
        {"edge to edge: the box covers just the two", {{0, 0, 10, 10}, {10, 0, 10, 10}}, {{0, 0, 20, 10}}},
        {"the grown box then takes one passed over", {{30, 0, 10, 10}, {0, 0, 10, 10}, {10, 0, 20, 10}},
         {{0, 0, 40, 10}}},
        {"a body beside the view leaves the whole screen", {{0, 0, 64, 48}, {5, 5, 2, 2}}, {{0, 0, 64, 48}}},
        {"empty ones left out", {{}, {1, 1, 2, 2}, {7, 7, 0, 3}}, {{1, 1, 2, 2}}},
        {"nothing shown", {{}, {3, 3, 0, 0}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const ScreenAreas areas = areasApart(c.areas);
        ASSERT_EQ(areas.size(), c.expected.size());
        for (int i = 0; i < areas.size(); ++i) expectArea(areas[i], c.expected[i]);
    }
}
}  // namespace

// One compositor frame on the software renderer, drawn into a small stand-in screen: the
// field lands between the bars, the title covers it at 88.75 s, and the colour ends white.
#include "gl_test_window.h"
#include "render/compositor.h"
#include <array>
#include <gtest/gtest.h>

namespace {
using Rgba = std::array<int, 4>;

constexpr int screenWidth = 64;
constexpr int screenHeight = 40;  // bars of 5 rows

ofTexture filledTexture(int w, int h, GLint format, Rgba colour) {
    ofTexture texture;
    texture.allocate(w, h, format);
    const unsigned char c[4] = {static_cast<unsigned char>(colour[0]), static_cast<unsigned char>(colour[1]),
                                static_cast<unsigned char>(colour[2]), static_cast<unsigned char>(colour[3])};
    glClearTexImage(texture.getTextureId(), 0, GL_RGBA, GL_UNSIGNED_BYTE, c);
    return texture;
}

class CompositorFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        openTestWindow();
        field = filledTexture(1280, 720, GL_RGBA8, {0, 200, 0, 255});
        fieldFbo.allocate(1280, 720, GL_RGBA8);
        fieldFbo.begin();
        ofClear(255, 255, 255, 0);
        fieldFbo.end();
        title = filledTexture(16, 16, GL_RGBA8, {200, 0, 0, 255});
        screen.allocate(screenWidth, screenHeight, GL_RGBA8);
    }

    void drawFrame(float t) {
        screen.begin();
        ofSetColor(255, 255, 255, 255);
        drawFieldCompositor({t, screenWidth, screenHeight, field, fieldFbo, emptySlide, emptySlide, title});
        screen.end();
        EXPECT_EQ(ofGetCurrentColor(), glm::vec4(1.f));
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }

    Rgba pixel(int x, int y) {
        screen.begin();
        unsigned char p[4] = {};
        glReadPixels(x, screenHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        screen.end();
        return {p[0], p[1], p[2], p[3]};
    }

    ofTexture field, title, emptySlide;
    ofFbo fieldFbo, screen;
};
}  // namespace

TEST_F(CompositorFrameTest, FieldBetweenTheBars) {
    drawFrame(45);
    EXPECT_EQ(pixel(0, 4), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(pixel(63, 35), (Rgba{0, 0, 0, 255}));
    EXPECT_EQ(pixel(0, 5), (Rgba{0, 200, 0, 255}));
    EXPECT_EQ(pixel(63, 34), (Rgba{0, 200, 0, 255}));
}

TEST_F(CompositorFrameTest, TurnedFieldLeavesBlackCornersAndNoBars) {
    drawFrame(120);  // turned by 150 degrees, hardly zoomed
    EXPECT_EQ(pixel(32, 2), (Rgba{0, 200, 0, 255}));
    EXPECT_EQ(pixel(0, 0), (Rgba{0, 0, 0, 255}));
}

TEST_F(CompositorFrameTest, TitleCoversTheScreenAtItsStart) {
    drawFrame(88.76f);
    const Rgba p = pixel(32, 20);
    EXPECT_NEAR(p[0], 198, 2);  // alpha 252 of 255
    EXPECT_LE(p[1], 4);
}

// Compositor frames on the software renderer, drawn into stand-in screens: the field lands
// between the bars, the title covers it at 88.75 s, and the colour ends white; with a field
// that names its texels, the close-ups, the turn's centre and what the frame buffer keeps.
#include "field_probes.h"
#include "gl_test.h"
#include "render/compositor.h"
#include <array>
#include <cmath>
#include <gtest/gtest.h>
#include <vector>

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

class CompositorFrameTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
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

// A field whose every texel carries its own coordinates, on a screen of 1281 x 725: neither
// size divides evenly (W/2 = 640, H/2 = 362, H/8 = 90), and 3840 x 2160 would be wrong.
// Nearest sampling all the way, so each screen pixel names the one texel it shows.
namespace {
constexpr int codedWidth = 1281;
constexpr int codedHeight = 725;
constexpr double slack = 0.02;  // texels; where a sample lies this close to an edge, either side

struct Texel {
    int x, y;
};

// Blue's top bit marks a field texel, so the black that a turn uncovers decodes as none.
std::vector<unsigned char> coordinateField() {
    std::vector<unsigned char> rgba(1280 * 720 * 4);
    for (int y = 0; y < 720; ++y)
        for (int x = 0; x < 1280; ++x) {
            unsigned char* p = &rgba[4 * (y * 1280 + x)];
            p[0] = static_cast<unsigned char>(x & 255);
            p[1] = static_cast<unsigned char>(y & 255);
            p[2] = static_cast<unsigned char>(0x80 | (x >> 8) | ((y >> 8) << 3));
            p[3] = 255;
        }
    return rgba;
}

bool decode(const unsigned char* p, Texel& texel) {
    if (!(p[2] & 0x80) || p[3] != 255) return false;
    texel = {p[0] | ((p[2] & 7) << 8), p[1] | (((p[2] >> 3) & 3) << 8)};
    return true;
}

bool near(int texel, double coordinate) {
    return texel == static_cast<int>(std::floor(coordinate - slack)) ||
           texel == static_cast<int>(std::floor(coordinate + slack));
}

class CompositorCodedFieldTest : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        field.loadData(coordinateField().data(), 1280, 720, 4);
        fieldFbo.allocate(1280, 720, GL_RGBA8);
        fieldFbo.getTexture().setTextureMinMagFilter(GL_NEAREST, GL_NEAREST);
        fieldFbo.begin();
        ofClear(255, 255, 255, 0);
        fieldFbo.end();
        title = filledTexture(16, 16, GL_RGBA8, {200, 0, 0, 255});
        screen.allocate(codedWidth, codedHeight, GL_RGBA8);
    }

    // One frame drawn with the colour that the frame before left; the screen read back top
    // row first.
    void drawFrame(float t, ofTexture& fieldNow, int alphaInForce = 255) {
        screen.begin();
        ofSetColor(255, 255, 255, alphaInForce);
        drawFieldCompositor({t, codedWidth, codedHeight, fieldNow, fieldFbo, emptySlide, emptySlide, title});
        shown.assign(static_cast<size_t>(codedWidth) * codedHeight * 4, 0);
        glReadPixels(0, 0, codedWidth, codedHeight, GL_RGBA, GL_UNSIGNED_BYTE, shown.data());
        screen.end();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
    const unsigned char* at(int x, int y) const { return &shown[4 * ((codedHeight - 1 - y) * codedWidth + x)]; }
    bool black(int x, int y) const { return at(x, y)[0] == 0 && at(x, y)[1] == 0 && at(x, y)[2] == 0; }

    // The frame-buffer coordinates that screen pixel (x, y) shows, before any turn.
    static double fboX(double screenX) { return screenX * 1280 / codedWidth; }
    static double fboY(double screenY) { return screenY * 720 / codedHeight; }

    ofTexture field, title, emptySlide;
    ofFbo fieldFbo, screen;
    std::vector<unsigned char> shown;
};

const int sampleColumns[] = {3, 200, 500, 640, 641, 900, 1277};
const int sampleRows[] = {100, 250, 362, 363, 500, 620};

TEST_F(CompositorCodedFieldTest, WholeFieldBetweenBarsOfAnEighthRoundedDown) {
    drawFrame(45, field);
    for (int x : sampleColumns) {
        SCOPED_TRACE(x);
        EXPECT_TRUE(black(x, 89));
        EXPECT_FALSE(black(x, 90));  // 725 / 8 is 90, not 90.625
        EXPECT_FALSE(black(x, 634));
        EXPECT_TRUE(black(x, 635));
        for (int y : sampleRows) {
            Texel texel{};
            ASSERT_TRUE(decode(at(x, y), texel)) << y;
            EXPECT_TRUE(near(texel.x, fboX(x + 0.5))) << y << ": " << texel.x;
            EXPECT_TRUE(near(texel.y, fboY(y + 0.5))) << y << ": " << texel.y;
        }
    }
}

// Close-up 1 stretches 295 x 166 texels over 3840 x 2160 of which the frame buffer keeps the
// top-left 1280 x 720: about 13 times, whatever the screen size.
TEST_F(CompositorCodedFieldTest, CloseUpEnlargesIntoTheFixedTarget) {
    drawFrame(60, field);
    for (int x : sampleColumns)
        for (int y : sampleRows) {
            SCOPED_TRACE(testing::Message() << x << ", " << y);
            Texel texel{};
            ASSERT_TRUE(decode(at(x, y), texel));
            const double fbo[2] = {fboX(x + 0.5), fboY(y + 0.5)};
            bool xMatches = false, yMatches = false;
            for (double d : {-slack, slack}) {
                xMatches |= near(texel.x, 599.43665 + (std::floor(fbo[0] + d) + 0.5) * 295 / 3840);
                yMatches |= near(texel.y, 321.81818 + (std::floor(fbo[1] + d) + 0.5) * 166 / 2160);
            }
            EXPECT_TRUE(xMatches) << texel.x;
            EXPECT_TRUE(yMatches) << texel.y;
        }
}

// At 120 s the screen turns by 150 degrees about (W/2, H/2) = (640, 362), integer halves,
// and zooms by 1 + 10 x 0.005 / 21.5. A centre half a pixel off moves the picture by a pixel.
TEST_F(CompositorCodedFieldTest, TurnAboutTheIntegerCentre) {
    drawFrame(120, field);
    const double radians = 150 * M_PI / 180;
    const double scale = static_cast<float>(1 + 10 * 0.005 / 21.5);
    int checked = 0;
    for (int x = 5; x < codedWidth; x += 91)
        for (int y = 5; y < codedHeight; y += 61) {
            SCOPED_TRACE(testing::Message() << x << ", " << y);
            // Screen point back to the unturned picture: q = c + R(-angle) (p - c) / s.
            const double px = x + 0.5 - 640, py = y + 0.5 - 362;
            const double qx = 640 + (std::cos(radians) * px + std::sin(radians) * py) / scale;
            const double qy = 362 + (-std::sin(radians) * px + std::cos(radians) * py) / scale;
            const bool inside = qx > 1 && qx < codedWidth - 1 && qy > 1 && qy < codedHeight - 1;
            const bool outside = qx < -1 || qx > codedWidth + 1 || qy < -1 || qy > codedHeight + 1;
            Texel texel{};
            if (outside) {
                EXPECT_TRUE(black(x, y));  // uncovered, no bars from 110 s
            }
            if (!inside) continue;
            ASSERT_TRUE(decode(at(x, y), texel));
            EXPECT_TRUE(near(texel.x, fboX(qx))) << texel.x << " for " << fboX(qx);
            EXPECT_TRUE(near(texel.y, fboY(qy))) << texel.y << " for " << fboY(qy);
            ++checked;
        }
    EXPECT_GT(checked, 50);
}

// The frame buffer is never cleared: where a frame draws nothing, or draws with the alpha 0
// that the closing slide leaves, the previous frame's field stays.
TEST_F(CompositorCodedFieldTest, FrameBufferKeepsWhatTheNewFrameDoesNotCover) {
    drawFrame(45, field);
    const std::vector<unsigned char> first = pixels(fieldFbo.getTexture());

    std::vector<unsigned char> halfRgba(1280 * 720 * 4, 0);  // left half transparent
    for (int y = 0; y < 720; ++y)
        for (int x = 640; x < 1280; ++x) {
            halfRgba[4 * (y * 1280 + x) + 2] = 64;
            halfRgba[4 * (y * 1280 + x) + 3] = 255;
        }
    ofTexture half;
    half.loadData(halfRgba.data(), 1280, 720, 4);
    drawFrame(45, half);
    const std::vector<unsigned char> second = pixels(fieldFbo.getTexture());
    for (int y = 0; y < 720; y += 7)
        for (int x = 0; x < 1280; x += 5) {
            const size_t i = 4 * (static_cast<size_t>(y) * 1280 + x);
            const Rgba got = {second[i], second[i + 1], second[i + 2], second[i + 3]};
            const Rgba kept = {first[i], first[i + 1], first[i + 2], first[i + 3]};
            ASSERT_EQ(got, x < 640 ? kept : (Rgba{0, 0, 64, 255})) << x << ", " << y;
        }

    ofTexture grey = filledTexture(1280, 720, GL_RGBA8, {90, 90, 90, 255});
    drawFrame(269, grey, 0);
    EXPECT_TRUE(pixels(fieldFbo.getTexture()) == second);
}

// The title comes after the bars and so covers them as it covers the field.
TEST_F(CompositorCodedFieldTest, TitleCoversTheBars) {
    drawFrame(88.76f, field);
    for (int y : {0, 89, 640, 724}) {
        EXPECT_NEAR(at(640, y)[0], 198, 2) << y;  // alpha 252 of 255 over black
        EXPECT_LE(at(640, y)[2], 4) << y;
    }
}
}  // namespace

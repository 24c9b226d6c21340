// 2D drawing on the software renderer: where rectangles and textures land, the matrix
// stack, frame buffers restoring what they replaced, the circular gradient, and the window's
// frame read back as the capture takes it.
#include "gl_test.h"
#include "ofFbo.h"
#include "ofTexture.h"
#include <array>
#include <vector>
#include <gtest/gtest.h>

namespace {
using Rgba = std::array<int, 4>;

constexpr int targetWidth = 64;
constexpr int targetHeight = 32;

class ToolkitDrawing : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        target.allocate(targetWidth, targetHeight, GL_RGBA8);
        target.begin();
        ofClear(0, 0, 0, 255);
        ofSetColor(255, 255, 255, 255);
    }
    void TearDown() override {
        target.end();
        ofSetColor(255, 255, 255, 255);
        GlTest::TearDown();
    }

    // The pixel at (x, y) in screen coordinates: origin top left, y down.
    Rgba pixel(int x, int y) {
        unsigned char p[4] = {};
        glFinish();
        glReadPixels(x, targetHeight - 1 - y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, p);
        return {p[0], p[1], p[2], p[3]};
    }

    ofFbo target;
};

const Rgba black{0, 0, 0, 255};
const Rgba red{255, 0, 0, 255};
const Rgba green{0, 255, 0, 255};
const Rgba blue{0, 0, 255, 255};
const Rgba white{255, 255, 255, 255};

// 2 x 2 picture, top row first: red green / blue white.
ofTexture quadrantTexture() {
    const unsigned char pixels[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255};
    ofTexture texture;
    texture.loadData(pixels, 2, 2, 3);
    texture.setTextureMinMagFilter(GL_NEAREST, GL_NEAREST);
    return texture;
}
}  // namespace

TEST_F(ToolkitDrawing, RectangleCoversExactlyItsPixels) {
    ofSetColor(255, 0, 0);
    ofDrawRectangle(8, 4, 16, 8);
    EXPECT_EQ(pixel(8, 4), red);
    EXPECT_EQ(pixel(23, 11), red);
    EXPECT_EQ(pixel(7, 4), black);
    EXPECT_EQ(pixel(8, 3), black);
    EXPECT_EQ(pixel(24, 11), black);
    EXPECT_EQ(pixel(23, 12), black);
}

TEST_F(ToolkitDrawing, PreparingTheDrawingDrawsNothing) {
    ofClear(10, 20, 30, 255);
    ofPrepareDrawing();
    int changed = 0;
    for (int y = 0; y < targetHeight; ++y)
        for (int x = 0; x < targetWidth; ++x) changed += pixel(x, y) != Rgba{10, 20, 30, 255};
    EXPECT_EQ(changed, 0);
    // Drawing goes on as before.
    ofSetColor(255, 0, 0);
    ofDrawRectangle(8, 4, 16, 8);
    EXPECT_EQ(pixel(8, 4), red);
    EXPECT_EQ(pixel(7, 4), (Rgba{10, 20, 30, 255}));
}

TEST_F(ToolkitDrawing, PositiveRotationTurnsClockwiseAboutTheTranslatedOrigin) {
    ofPushMatrix();
    ofTranslate(32, 16);
    ofRotateZDeg(90);
    ofScale(2, 1);
    ofSetColor(0, 255, 0);
    ofDrawRectangle(0, 0, 5, 2);  // 10 x 2 after the scale; pointing down after the turn
    ofPopMatrix();
    ofSetColor(0, 0, 255);
    ofDrawRectangle(0, 0, 2, 2);  // the pop brought back the identity
    EXPECT_EQ(pixel(31, 16), green);
    EXPECT_EQ(pixel(30, 25), green);
    EXPECT_EQ(pixel(30, 27), black);
    EXPECT_EQ(pixel(33, 17), black);
    EXPECT_EQ(pixel(1, 1), blue);
}

TEST_F(ToolkitDrawing, ColourAlphaBlendsOverWhatIsThere) {
    ofSetColor(255, 255, 255, 128);
    ofDrawRectangle(0, 0, 4, 4);
    const Rgba p = pixel(1, 1);
    EXPECT_NEAR(p[0], 128, 1);
    EXPECT_EQ(p[3], 255);
}

TEST_F(ToolkitDrawing, TextureDrawsUprightAndStretched) {
    const ofTexture texture = quadrantTexture();
    texture.draw(0, 0, 8, 8);
    texture.draw(40, 20);  // natural size
    EXPECT_EQ(pixel(0, 0), red);
    EXPECT_EQ(pixel(7, 0), green);
    EXPECT_EQ(pixel(0, 7), blue);
    EXPECT_EQ(pixel(7, 7), white);
    EXPECT_EQ(pixel(40, 20), red);
    EXPECT_EQ(pixel(41, 21), white);
    EXPECT_EQ(pixel(42, 20), black);
}

TEST_F(ToolkitDrawing, SubsectionTakesItsSourceRectangleInTexels) {
    const ofTexture texture = quadrantTexture();
    texture.drawSubsection(0, 0, 8, 8, 1, 0, 1, 2);  // the right column, stretched
    EXPECT_EQ(pixel(0, 0), green);
    EXPECT_EQ(pixel(7, 3), green);
    EXPECT_EQ(pixel(0, 4), white);
    EXPECT_EQ(pixel(8, 0), black);
}

TEST_F(ToolkitDrawing, ColourTintsTextures) {
    const ofTexture texture = quadrantTexture();
    ofSetColor(0, 0, 255);
    texture.draw(0, 0, 2, 2);
    EXPECT_EQ(pixel(1, 1), blue);  // white texel times blue
    EXPECT_EQ(pixel(0, 0), black);  // red texel times blue
}

TEST_F(ToolkitDrawing, FrameBufferDrawsUprightAndEndRestoresTargetAndView) {
    ofPushMatrix();
    ofTranslate(16, 0);
    const ofViewState outer = ofGetViewState();
    GLint outerFramebuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &outerFramebuffer);

    ofFbo inner;
    inner.allocate(8, 4, GL_RGBA8);
    inner.getTexture().setTextureMinMagFilter(GL_NEAREST, GL_NEAREST);
    inner.begin();
    GLint viewport[4] = {};
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(viewport[2], 8);
    EXPECT_EQ(viewport[3], 4);
    EXPECT_EQ(ofGetViewState().model, glm::mat4(1.f));
    ofClear(0, 0, 255, 255);
    ofSetColor(255, 0, 0);
    ofDrawRectangle(0, 0, 4, 2);  // top-left quarter
    inner.end();

    GLint framebuffer = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &framebuffer);
    glGetIntegerv(GL_VIEWPORT, viewport);
    EXPECT_EQ(framebuffer, outerFramebuffer);
    EXPECT_EQ(viewport[2], targetWidth);
    EXPECT_EQ(ofGetViewState().model, outer.model);
    EXPECT_EQ(ofGetViewState().projection, outer.projection);

    ofSetColor(255, 255, 255);
    inner.draw(0, 0, 16, 8);  // lands at x 16..31 under the translation
    ofPopMatrix();
    EXPECT_EQ(pixel(16, 0), red);
    EXPECT_EQ(pixel(23, 3), red);
    EXPECT_EQ(pixel(24, 0), blue);
    EXPECT_EQ(pixel(16, 4), blue);
    EXPECT_EQ(pixel(15, 0), black);
}

TEST_F(ToolkitDrawing, CircularGradientRunsFromCentreToCornersAndWritesNoDepth) {
    ofEnableDepthTest();
    glDepthFunc(GL_LESS);
    ofBackgroundGradient(ofColor(200, 100, 0), ofColor(0, 0, 0), OF_GRADIENT_CIRCULAR);
    ofSetColor(0, 255, 0);
    ofDrawRectangle(0, 0, 4, 4);  // at the gradient's depth: drawn only if it wrote none
    ofDisableDepthTest();
    const Rgba centre = pixel(targetWidth / 2, targetHeight / 2);
    EXPECT_NEAR(centre[0], 200, 6);
    EXPECT_NEAR(centre[1], 100, 6);
    const Rgba corner = pixel(targetWidth - 1, targetHeight - 1);
    EXPECT_LE(corner[0], 10);
    EXPECT_EQ(pixel(1, 1), green);
}

// The window's frame comes back top row first, three bytes a pixel in red, green, blue order:
// a block in each corner, one colour each, over a background of a fourth. A hidden window's
// frames are drawn into a frame buffer of the layer's own.
TEST_F(ToolkitDrawing, TheWindowsFrameReadsBackTopRowFirstInRgb) {
    target.end();
    const int w = ofGetWindowWidth(), h = ofGetWindowHeight();
    ASSERT_NE(ofGetScreenFramebuffer(), 0u);
    EXPECT_EQ(ofGetScreenSamples(), 1);
    glBindFramebuffer(GL_FRAMEBUFFER, ofGetScreenFramebuffer());
    ofSetupScreenView(w, h);
    ofClear(10, 20, 30, 255);
    const struct {
        int x, y;
        unsigned char r, g, b;
    } blocks[] = {{0, 0, 250, 1, 2}, {w - 5, 0, 3, 240, 4}, {0, h - 3, 5, 6, 230}, {w - 5, h - 3, 128, 64, 32}};
    for (const auto& block : blocks) {
        ofSetColor(block.r, block.g, block.b);
        ofDrawRectangle(block.x, block.y, 5, 3);
    }
    std::vector<unsigned char> rgb(static_cast<size_t>(w) * h * 3 + 1, 0x5A);
    ofReadFramePixels(rgb.data());
    const auto at = [&](int x, int y) {
        const unsigned char* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
        return std::array<int, 3>{p[0], p[1], p[2]};
    };
    for (const auto& block : blocks) {
        EXPECT_EQ(at(block.x, block.y), (std::array<int, 3>{block.r, block.g, block.b})) << block.x << ", " << block.y;
        EXPECT_EQ(at(block.x + 4, block.y + 2), (std::array<int, 3>{block.r, block.g, block.b}));
    }
    EXPECT_EQ(at(w / 2, h / 2), (std::array<int, 3>{10, 20, 30}));
    EXPECT_EQ(at(5, 3), (std::array<int, 3>{10, 20, 30}));
    EXPECT_EQ(rgb.back(), 0x5A) << "written past the frame";
    target.begin();
}

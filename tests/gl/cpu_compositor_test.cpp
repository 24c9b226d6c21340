// The compositor on the processor against the renderer's own drawing of the same frames: the
// show's pictures, a field of noise (where any texel taken wrongly shows), a run of moments that
// covers each thing the frame does, drawn one after another into one kept frame buffer on
// each side. A four-sample target resolved as the window's is, and a one-sample one, at the
// field's own size and at 1920 x 1080, where the frame buffer is scaled onto the screen.
#include "field_probes.h"
#include "gl_test.h"
#include "ofDataPath.h"
#include "ofImage.h"
#include "render/compositor.h"
#include "render/cpu_compositor.h"
#include "show_pictures.h"
#include <cstdlib>
#include <ostream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
struct Screen {
    int width, height, samples;
    // Levels a pixel may stray by. The renderer weighs texels in 1/256 steps; the processor in
    // float. Scaled by exactly a half (the 3840 x 2160 slides and title at 1920 x 1080), a
    // weight of a hair under 0.5 is 127/256 to the renderer: up to a level at each of the two
    // blends.
    int levels;
};
void PrintTo(const Screen& s, std::ostream* out) {
    *out << s.width << "x" << s.height << ", " << s.samples << " samples, " << s.levels << " level(s)";
}

// A picture both ways: its texture for the renderer, RGBA8 rows for the processor.
struct Picture {
    ofTexture texture;
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;

    explicit Picture(const std::string& path) {
        const ofPixels decoded = ofDecodeImage(path);
        EXPECT_TRUE(decoded.data) << path << ": " << decoded.error;
        if (!decoded.data) return;
        width = decoded.width;
        height = decoded.height;
        texture.loadData(decoded.data.get(), width, height, decoded.channels);
        rgba.resize(static_cast<size_t>(width) * height * 4);
        for (size_t i = 0; i < static_cast<size_t>(width) * height; ++i) {
            for (int c = 0; c < decoded.channels; ++c) rgba[4 * i + c] = decoded.data.get()[i * decoded.channels + c];
            if (decoded.channels == 3) rgba[4 * i + 3] = 255;
        }
    }
    CpuPicture cpu() const { return {rgba.data(), width, height, visibleAreaOf(rgba.data(), width, height)}; }
};

std::vector<uint32_t> noiseField(unsigned seed) {
    std::vector<uint32_t> field(fieldCells);
    for (uint32_t& p : field) p = ((seed = seed * 1103515245u + 12345u) >> 8) | 0xFF000000u;
    return field;
}

// The renderer's target: `samples` per pixel, resolved into a plain frame buffer to read.
class RendererTarget {
public:
    explicit RendererTarget(Screen screen) : width_(screen.width), height_(screen.height) {
        resolved_.allocate(width_, height_, GL_RGBA8);
        if (screen.samples <= 1) return;
        glCreateRenderbuffers(1, &colour_);
        glNamedRenderbufferStorageMultisample(colour_, screen.samples, GL_RGBA8, width_, height_);
        glCreateFramebuffers(1, &framebuffer_);
        glNamedFramebufferRenderbuffer(framebuffer_, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
    }
    ~RendererTarget() {
        if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
        if (colour_) glDeleteRenderbuffers(1, &colour_);
    }

    template <class Draw>
    std::vector<unsigned char> draw(const Draw& drawFrame) {
        if (framebuffer_) {
            glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
            ofSetupScreenView(width_, height_);
            drawFrame();
            GLint resolvedName = 0;
            resolved_.begin();
            glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &resolvedName);
            resolved_.end();
            glBlitNamedFramebuffer(framebuffer_, resolvedName, 0, 0, width_, height_, 0, 0, width_, height_,
                                   GL_COLOR_BUFFER_BIT, GL_NEAREST);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        } else {
            resolved_.begin();
            ofSetupScreenView(width_, height_);
            drawFrame();
            resolved_.end();
        }
        return pixels(resolved_.getTexture());  // bottom row first
    }

private:
    int width_, height_;
    GLuint colour_ = 0, framebuffer_ = 0;
    ofFbo resolved_;
};

struct Moment {
    const char* what;
    float showTime;
    int colourAlpha;  // of the colour in force as the frame starts
};

// In show order: each frame's field frame buffer is what the frames before left.
const Moment moments[] = {
    {"intro slides fading in, field with bars", 20, 255},
    {"intro slides fading out and drifting apart", 34.2f, 255},
    {"close-up 1", 60, 255},
    {"close-up 2 turned and zoomed", 75.3f, 255},
    {"title over the turned field", 88.9f, 255},
    {"smooth life turned, no bars", 120.7f, 255},
    {"turns three and four together", 131.2f, 255},
    {"close-up 3", 136, 255},
    {"close-up 4 turned", 141, 255},
    {"turned and shrunk", 230, 255},
    {"after the scene: the colour left with alpha 0", 268.02f, 0},
    {"plain with bars", 280, 255},
};

// Pixels whose colour differs by more than `levels` in any channel; the first one named.
long differingPixels(const std::vector<unsigned char>& rendererBottomUp, const uint8_t* cpuTopDown, int width,
                     int height, int levels, std::string& first) {
    long count = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned char* g = &rendererBottomUp[4 * ((height - 1 - y) * width + x)];
            const uint8_t* c = &cpuTopDown[4 * (y * width + x)];
            for (int i = 0; i < 3; ++i)
                if (std::abs(g[i] - c[i]) > levels) {
                    if (count == 0)
                        first = std::to_string(x) + "," + std::to_string(y) + ": renderer " + std::to_string(g[0]) +
                                " " + std::to_string(g[1]) + " " + std::to_string(g[2]) + ", processor " +
                                std::to_string(c[0]) + " " + std::to_string(c[1]) + " " + std::to_string(c[2]);
                    ++count;
                    break;
                }
        }
    return count;
}

class CpuCompositorTest : public GlTestWithParam<Screen> {
protected:
    void SetUp() override {
        GlTest::SetUp();
        ofSetDataPathRoot(std::string(SHOW_SOURCE_DIR) + "/");
    }
    void TearDown() override {
        ofSetDataPathRoot("");
        GlTest::TearDown();
    }
};

TEST_P(CpuCompositorTest, MatchesTheRendererFrameByFrame) {
    const Screen screen = GetParam();
    const int screenWidth = screen.width, screenHeight = screen.height;
    const Picture slideLeft(showPicturePath(ShowPicture::IntroSlideLeft)),
        slideRight(showPicturePath(ShowPicture::IntroSlideRight)), title(showPicturePath(ShowPicture::Title));
    ofTexture field;
    ofFbo fieldFbo;
    fieldFbo.allocate(fieldWidth, fieldHeight, GL_RGBA8);
    fieldFbo.begin();
    ofClear(255, 255, 255, 0);
    fieldFbo.end();
    RendererTarget target(screen);
    CpuCompositor compositor;

    unsigned seed = 7;
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.what);
        const std::vector<uint32_t> fieldPixels = noiseField(seed++);
        field.loadData(reinterpret_cast<const unsigned char*>(fieldPixels.data()), fieldWidth, fieldHeight, 4);
        const std::vector<unsigned char> drawn = target.draw([&] {
            ofSetColor(255, 255, 255, m.colourAlpha);
            drawFieldCompositor({m.showTime, screenWidth, screenHeight, field, fieldFbo, slideLeft.texture,
                                 slideRight.texture, title.texture});
        });
        compositor.compose({m.showTime, screenWidth, screenHeight, fieldPixels.data(), slideLeft.cpu(),
                            slideRight.cpu(), title.cpu(), {255, 255, 255, m.colourAlpha}, screen.samples, false});
        std::string first;
        const long differing = differingPixels(drawn, compositor.frame(), screenWidth, screenHeight, screen.levels, first);
        EXPECT_LE(differing, screenWidth * screenHeight / 1000) << "first at " << first;
        RecordProperty(std::string(m.what), std::to_string(differing));
        printf("%-50s %ld pixels differ by more than %d level(s)\n", m.what, differing, screen.levels);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

INSTANTIATE_TEST_SUITE_P(Screens, CpuCompositorTest,
                         ::testing::Values(Screen{1280, 720, 4, 1}, Screen{1280, 720, 1, 1}, Screen{1920, 1080, 4, 2},
                                           Screen{1920, 1080, 1, 2}),
                         [](const auto& info) {
                             const Screen& s = info.param;
                             return std::to_string(s.width) + "x" + std::to_string(s.height) + "_" +
                                    std::to_string(s.samples) + "Samples";
                         });
}  // namespace

// The compositor on the processor against the renderer's own drawing of the same frames: the
// show's pictures, a field of noise (where any texel taken wrongly shows), a run of moments that
// covers each thing the frame does, drawn one after another into one kept frame buffer on
// each side. A four-sample target resolved as the window's is, and a one-sample one.
#include "field_probes.h"
#include "gl_test.h"
#include "ofDataPath.h"
#include "ofImage.h"
#include "render/compositor.h"
#include "render/cpu_compositor.h"
#include <cstdlib>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
constexpr int screenWidth = 1280;
constexpr int screenHeight = 720;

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
    CpuPicture cpu() const { return {rgba.data(), width, height}; }
};

std::vector<uint32_t> noiseField(unsigned seed) {
    std::vector<uint32_t> field(fieldCells);
    for (uint32_t& p : field) p = ((seed = seed * 1103515245u + 12345u) >> 8) | 0xFF000000u;
    return field;
}

// The renderer's target: `samples` per pixel, resolved into a plain frame buffer to read.
class RendererTarget {
public:
    explicit RendererTarget(int samples) {
        resolved_.allocate(screenWidth, screenHeight, GL_RGBA8);
        if (samples <= 1) return;
        glCreateRenderbuffers(1, &colour_);
        glNamedRenderbufferStorageMultisample(colour_, samples, GL_RGBA8, screenWidth, screenHeight);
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
            ofSetupScreenView(screenWidth, screenHeight);
            drawFrame();
            GLint resolvedName = 0;
            resolved_.begin();
            glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &resolvedName);
            resolved_.end();
            glBlitNamedFramebuffer(framebuffer_, resolvedName, 0, 0, screenWidth, screenHeight, 0, 0, screenWidth,
                                   screenHeight, GL_COLOR_BUFFER_BIT, GL_NEAREST);
            glBindFramebuffer(GL_FRAMEBUFFER, 0);
        } else {
            resolved_.begin();
            ofSetupScreenView(screenWidth, screenHeight);
            drawFrame();
            resolved_.end();
        }
        return pixels(resolved_.getTexture());  // bottom row first
    }

private:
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
    {"close-up 4 turned", 141, 255},
    {"turned and shrunk", 230, 255},
    {"after the scene: the colour left with alpha 0", 268.02f, 0},
    {"plain with bars", 280, 255},
};

// Pixels whose colour differs by more than one level in any channel; the first one named.
long differingPixels(const std::vector<unsigned char>& rendererBottomUp, const uint8_t* cpuTopDown, int width,
                     int height, std::string& first) {
    long count = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned char* g = &rendererBottomUp[4 * ((height - 1 - y) * width + x)];
            const uint8_t* c = &cpuTopDown[4 * (y * width + x)];
            for (int i = 0; i < 3; ++i)
                if (std::abs(g[i] - c[i]) > 1) {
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

class CpuCompositorTest : public GlTestWithParam<int> {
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
    const int samples = GetParam();
    const Picture slideLeft("data/21.png"), slideRight("data/22.png"), title("data/44n.png");
    ofTexture field;
    ofFbo fieldFbo;
    fieldFbo.allocate(fieldWidth, fieldHeight, GL_RGBA8);
    fieldFbo.begin();
    ofClear(255, 255, 255, 0);
    fieldFbo.end();
    RendererTarget target(samples);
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
                            slideRight.cpu(), title.cpu(), {255, 255, 255, m.colourAlpha}, samples, false});
        std::string first;
        const long differing = differingPixels(drawn, compositor.frame(), screenWidth, screenHeight, first);
        EXPECT_LE(differing, screenWidth * screenHeight / 1000) << "first at " << first;
        RecordProperty(std::string(m.what), std::to_string(differing));
        printf("%-50s %ld pixels differ by more than a level\n", m.what, differing);
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

INSTANTIATE_TEST_SUITE_P(Samples, CpuCompositorTest, ::testing::Values(4, 1),
                         [](const auto& info) { return std::to_string(info.param) + "Samples"; });
}  // namespace

#include "render/cpu_compositor_gl.h"
#include "ofAppRunner.h"
#include "ofGraphics.h"
#include "ofGLContext.h"
#include <cmath>

CpuPicture readTexturePixels(const ofTexture& texture, std::vector<uint8_t>& pixels) {
    if (!texture.isAllocated()) return {};
    const int width = static_cast<int>(texture.getWidth()), height = static_cast<int>(texture.getHeight());
    pixels.resize(static_cast<size_t>(width) * height * 4);
    GLint previousAlignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &previousAlignment);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTextureImage(texture.getTextureId(), 0, GL_RGBA, GL_UNSIGNED_BYTE, static_cast<GLsizei>(pixels.size()),
                      pixels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, previousAlignment);
    return {pixels.data(), width, height, visibleAreaOf(pixels.data(), width, height)};
}

CpuCompositorScreen::CpuCompositorScreen(const ofTexture& introSlideLeft, const ofTexture& introSlideRight,
                                         const ofTexture& title, int samples)
    : samples_(samples),
      windowShown_(ofIsWindowShown()) {
    pictures_[0] = readTexturePixels(introSlideLeft, pixels_[0]);
    pictures_[1] = readTexturePixels(introSlideRight, pixels_[1]);
    pictures_[2] = readTexturePixels(title, pixels_[2]);
}

void CpuCompositorScreen::draw(float showTime, int screenWidth, int screenHeight, const uint32_t* field) {
    const glm::vec4 colour = ofGetCurrentColor();
    const auto level = [](float c) { return static_cast<int>(std::lround(c * 255)); };
    // A shown frame is composed in the window's byte order: a software renderer then takes it
    // into the texture and the window with two plain copies. A capture takes it as RGBA.
    CpuCompositorFrame frame{showTime, screenWidth, screenHeight, field, pictures_[0], pictures_[1], pictures_[2],
                             {level(colour.r), level(colour.g), level(colour.b), level(colour.a)}, samples_};
    frame.blueFirst = windowShown_ && ofGetWindowPixelFormat() == GL_BGRA;
    // The frames the renderer draws take their samples from a frame buffer where the window
    // does not resolve them (render/sampled_screen.h), always in a capture: the edges of both
    // paths' frames lie alike.
    frame.targetRowsTopFirst = false;
    compositor_.compose(frame);
    ofSetColor(255, 255, 255, 255);
    if (!windowShown_) return;
    if (static_cast<int>(screen_.getWidth()) != screenWidth || static_cast<int>(screen_.getHeight()) != screenHeight) {
        screen_.allocateForPixels(screenWidth, screenHeight, ofGetWindowPixelFormat());
        screen_.setTextureMinMagFilter(GL_NEAREST, GL_NEAREST);
        screenSource_.attach(screen_);
    }
    GLint previousAlignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &previousAlignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTextureSubImage2D(screen_.getTextureId(), 0, 0, 0, screenWidth, screenHeight, ofGetWindowPixelFormat(),
                        GL_UNSIGNED_BYTE, compositor_.frame());
    glPixelStorei(GL_UNPACK_ALIGNMENT, previousAlignment);

    // Opaque everywhere, the frame replaces every pixel. A software renderer copies it into a
    // target without multisampling (a blit, rows turned over: the frame's are top first, as
    // a window's are in memory) in a fraction of the time it takes to draw it as a texture; a
    // blit cannot write into a multisampled target, so there it is drawn.
    GLint target = 0, sampleBuffers = 0;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &target);
    glGetIntegerv(GL_SAMPLE_BUFFERS, &sampleBuffers);
    if (sampleBuffers == 0) {
        glBlitNamedFramebuffer(screenSource_.name(), static_cast<GLuint>(target), 0, 0, screenWidth, screenHeight, 0,
                               screenHeight, screenWidth, 0, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    } else {
        screen_.draw(0, 0, static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    }
}

CpuCompositorScreen::ReadFramebuffer::~ReadFramebuffer() {
    // Past its window there is no context to delete in, or a newer one that owns the name.
    if (name_ && ofGetCurrentGLContext() == context_) glDeleteFramebuffers(1, &name_);
}

void CpuCompositorScreen::ReadFramebuffer::attach(const ofTexture& texture) {
    if (!name_ || ofGetCurrentGLContext() != context_) {
        context_ = ofGetCurrentGLContext();
        glCreateFramebuffers(1, &name_);
    }
    glNamedFramebufferTexture(name_, GL_COLOR_ATTACHMENT0, texture.getTextureId(), 0);
}

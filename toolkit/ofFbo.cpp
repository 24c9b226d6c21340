/*
 * Renders into an offscreen target and copies the result out, either as a texture quad or as a
 * blit. Storage takes one of two forms, fixed at allocation: a texture that can be drawn, or
 * multisampled renderbuffers that can only be resolved into another frame buffer. Drawing goes
 * between begin() and end(), which save and restore the caller's draw binding and view state in
 * members, so pairs on different objects may nest but not on the same one.
 */
#include "ofFbo.h"
#include "ofLog.h"
#include "ofGLContext.h"

ofFbo::~ofFbo() {
    // Past its window there is no context to delete in, or a newer one that owns the names.
    if (ofGetCurrentGLContext() != context_) return;
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (depthStencil_) glDeleteRenderbuffers(1, &depthStencil_);
    if (sampledColour_) glDeleteRenderbuffers(1, &sampledColour_);
}

// A non-positive size returns early and keeps whatever was allocated before. Reallocating in the
// same context frees the old names first; those from another context are merely forgotten.
void ofFbo::allocate(int width, int height, int glInternalFormat, int numSamples) {
    if (width <= 0 || height <= 0) return;
    if (ofGetCurrentGLContext() == context_) {
        if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
        if (depthStencil_) glDeleteRenderbuffers(1, &depthStencil_);
        if (sampledColour_) glDeleteRenderbuffers(1, &sampledColour_);
    }
    framebuffer_ = depthStencil_ = sampledColour_ = 0;
    context_ = ofGetCurrentGLContext();
    width_ = width;
    height_ = height;
    glCreateFramebuffers(1, &framebuffer_);
    glCreateRenderbuffers(1, &depthStencil_);
    if (numSamples > 0) {
        glCreateRenderbuffers(1, &sampledColour_);
        glNamedRenderbufferStorageMultisample(sampledColour_, numSamples, glInternalFormat, width, height);
        // Depth needs the same sample count as the colour, or the frame buffer is incomplete.
        glNamedRenderbufferStorageMultisample(depthStencil_, numSamples, GL_DEPTH24_STENCIL8, width, height);
        glNamedFramebufferRenderbuffer(framebuffer_, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, sampledColour_);
    } else {
        texture_.allocate(width, height, glInternalFormat);
        glNamedRenderbufferStorage(depthStencil_, GL_DEPTH24_STENCIL8, width, height);
        glNamedFramebufferTexture(framebuffer_, GL_COLOR_ATTACHMENT0, texture_.getTextureId(), 0);
    }
    glNamedFramebufferRenderbuffer(framebuffer_, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
    // Failure is only logged, so isAllocated() still returns true afterwards.
    if (glCheckNamedFramebufferStatus(framebuffer_, GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        ofLogError() << "ofFbo: frame buffer incomplete";
}

bool ofFbo::isAllocated() const { return framebuffer_ != 0; }

void ofFbo::resolveInto(GLuint framebuffer) const { resolveInto(framebuffer, 0, 0, width_, height_); }

void ofFbo::resolveInto(GLuint framebuffer, int x, int y, int width, int height) const {
    // Blits take corners, not sizes: x = 10 with width = 20 copies columns 10 to 29. Source and
    // destination rectangles match because a multisample resolve cannot scale.
    glBlitNamedFramebuffer(framebuffer_, framebuffer, x, y, x + width, y + height, x, y, x + width, y + height,
                           GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void ofFbo::begin() {
    if (!framebuffer_) return;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousFramebuffer_);
    previousView_ = ofGetViewState();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    ofSetupScreenView(static_cast<int>(getWidth()), static_cast<int>(getHeight()));
}

void ofFbo::end() {
    if (!framebuffer_) return;
    glBindFramebuffer(GL_FRAMEBUFFER, previousFramebuffer_);
    // Also puts back the GL viewport that begin() changed.
    ofSetViewState(previousView_);
}

void ofFbo::draw(float x, float y) const { draw(x, y, getWidth(), getHeight()); }

void ofFbo::draw(float x, float y, float w, float h) const {
    // Drawing with y down leaves the picture's top row at the texture's last row.
    texture_.drawSubsection(x, y, w, h, 0, getHeight(), getWidth(), -getHeight());
}

ofTexture& ofFbo::getTexture() { return texture_; }
float ofFbo::getWidth() const { return static_cast<float>(width_); }
float ofFbo::getHeight() const { return static_cast<float>(height_); }

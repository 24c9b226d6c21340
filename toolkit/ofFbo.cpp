/*
 * Renders into a texture by way of a frame buffer object. allocate() makes the texture, the
 * depth-stencil buffer and the frame buffer that joins them, and notes the GL context they belong
 * to. begin() saves the bound target and view and switches to its own, and end() puts the saved
 * pair back. Before allocate(), begin() and end() do nothing.
 */
#include "ofFbo.h"
#include "ofLog.h"
#include <SDL.h>

ofFbo::~ofFbo() {
    // Past its window there is no context to delete in, or a newer one that owns the names.
    if (SDL_GL_GetCurrentContext() != context_) return;
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (depthStencil_) glDeleteRenderbuffers(1, &depthStencil_);
}

void ofFbo::allocate(int width, int height, int glInternalFormat, int numSamples) {
    if (width <= 0 || height <= 0) return;
    if (numSamples > 0) ofLogWarning() << "ofFbo: multisampling is not offered; allocating without";
    // Names made in another context mean nothing in this one, so they are deleted only where they
    // were made and otherwise just overwritten.
    if (SDL_GL_GetCurrentContext() == context_) {
        if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
        if (depthStencil_) glDeleteRenderbuffers(1, &depthStencil_);
    }
    context_ = SDL_GL_GetCurrentContext();
    texture_.allocate(width, height, glInternalFormat);
    glCreateRenderbuffers(1, &depthStencil_);
    glNamedRenderbufferStorage(depthStencil_, GL_DEPTH24_STENCIL8, width, height);
    glCreateFramebuffers(1, &framebuffer_);
    glNamedFramebufferTexture(framebuffer_, GL_COLOR_ATTACHMENT0, texture_.getTextureId(), 0);
    glNamedFramebufferRenderbuffer(framebuffer_, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil_);
    if (glCheckNamedFramebufferStatus(framebuffer_, GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
        ofLogError() << "ofFbo: frame buffer incomplete";
}

bool ofFbo::isAllocated() const { return framebuffer_ != 0; }

void ofFbo::begin() {
    if (!framebuffer_) return;
    // There is one saved target and view per object, so a second begin() before end() would
    // overwrite what the outer end() has to restore.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &previousFramebuffer_);
    previousView_ = ofGetViewState();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    ofSetupScreenView(static_cast<int>(getWidth()), static_cast<int>(getHeight()));
}

void ofFbo::end() {
    if (!framebuffer_) return;
    glBindFramebuffer(GL_FRAMEBUFFER, previousFramebuffer_);
    ofSetViewState(previousView_);
}

void ofFbo::draw(float x, float y) const { draw(x, y, getWidth(), getHeight()); }

// A buffer 200 high is read from row 200 with a height of -200, down to row 0.
void ofFbo::draw(float x, float y, float w, float h) const {
    // Drawing with y down leaves the picture's top row at the texture's last row.
    texture_.drawSubsection(x, y, w, h, 0, getHeight(), getWidth(), -getHeight());
}

ofTexture& ofFbo::getTexture() { return texture_; }
float ofFbo::getWidth() const { return texture_.getWidth(); }
float ofFbo::getHeight() const { return texture_.getHeight(); }

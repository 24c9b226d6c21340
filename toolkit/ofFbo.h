// An offscreen frame buffer with one colour texture and a depth-stencil attachment.
// begin() redirects drawing into it with a y-down set-up for its own size; end() restores
// the previous target and view. Not copyable. The texture holds the picture bottom row
// first (GL's order); draw() shows it upright. With samples, the colour is a multisampled
// buffer instead of a texture: it is drawn into, then resolved into another frame buffer
// (resolveInto), and has no texture to draw.
#pragma once
#include "ofDrawingState.h"
#include "ofTexture.h"
#include "ofGL.h"

class ofFbo {
public:
    ofFbo() = default;
    ~ofFbo();
    ofFbo(const ofFbo&) = delete;
    ofFbo& operator=(const ofFbo&) = delete;

    void allocate(int width, int height, int glInternalFormat = GL_RGBA8, int numSamples = 0);
    bool isAllocated() const;
    // Copies the colour into `framebuffer` of the same size, the samples averaged: all of it,
    // or the pixels [x, x + width) x [y, y + height), rows from the bottom.
    void resolveInto(GLuint framebuffer) const;
    void resolveInto(GLuint framebuffer, int x, int y, int width, int height) const;
    void begin();
    void end();

    void draw(float x, float y) const;
    void draw(float x, float y, float w, float h) const;
    ofTexture& getTexture();
    float getWidth() const;
    float getHeight() const;
    GLuint getId() const { return framebuffer_; }

private:
    GLuint framebuffer_ = 0;
    GLuint depthStencil_ = 0;
    GLuint sampledColour_ = 0;
    int width_ = 0, height_ = 0;
    ofTexture texture_;
    GLint previousFramebuffer_ = 0;
    ofViewState previousView_;
    void* context_ = nullptr;  // the GL context the frame buffer was made in
};

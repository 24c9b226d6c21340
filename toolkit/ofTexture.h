// A GL rectangle texture (GL_TEXTURE_RECTANGLE, texel coordinates). Copies of an ofTexture
// are handles to the same GL texture, which lives until the last handle goes.
// Use: allocate(w, h, GL_RGBA8); bindAsImage(4, GL_READ_WRITE); draw(x, y, w, h).
// An empty handle reports the internal format GL_RGB8 and size 0 x 0.
#pragma once
#include "ofGL.h"
#include <memory>

// The largest width or height the renderer takes for the layer's textures.
int ofGetLargestTextureSide();

class ofTexture {
public:
    void allocate(int width, int height, int glInternalFormat);
    // An RGBA8 texture for 4-byte pixels that come in `pixelFormat`'s byte order (GL_RGBA, or
    // GL_BGRA: a window's own). The driver may keep them in that order: Mesa's llvmpipe then
    // takes them with a plain copy, and blits them into a window of that order with another,
    // where a texture of allocate(w, h, GL_RGBA8) takes both through a shader.
    void allocateForPixels(int width, int height, GLenum pixelFormat);
    // Fills the texture with 8-bit pixels of `channels` (3 or 4) components, allocating it
    // with GL_RGB8 or GL_RGBA8 to match.
    void loadData(const unsigned char* pixels, int width, int height, int channels);
    void clear();

    bool isAllocated() const;
    float getWidth() const;
    float getHeight() const;
    GLuint getTextureId() const;
    GLint getInternalFormat() const;

    // Binds level `level` as image unit `unit` in the texture's own internal format. GL
    // accepts only image formats: an empty or GL_RGB8 texture leaves the unit as it was.
    void bindAsImage(GLuint unit, GLenum access, GLint level = 0, GLboolean layered = GL_FALSE, GLint layer = 0) const;
    void setTextureMinMagFilter(GLint minFilter, GLint magFilter);

    void draw(float x, float y) const;  // natural size
    void draw(float x, float y, float w, float h) const;
    // Draws the source rectangle (sx, sy, sw, sh), in texels, stretched over (x, y, w, h).
    void drawSubsection(float x, float y, float w, float h, float sx, float sy, float sw, float sh) const;

private:
    struct Data;
    static std::shared_ptr<Data> newTexture(int width, int height, GLint internalFormat);
    std::shared_ptr<Data> data_;
};

#include "ofTexture.h"
#include "internal/of2DRenderer.h"
#include "ofDrawingState.h"
#include "ofGLContext.h"

struct ofTexture::Data {
    GLuint id = 0;
    int width = 0;
    int height = 0;
    GLint internalFormat = GL_RGB8;
    ofGLContext context = ofGetCurrentGLContext();

    Data() = default;
    Data(const Data&) = delete;
    Data& operator=(const Data&) = delete;
    ~Data() {
        // A handle kept past its window has no context to delete in, and the name may
        // already belong to something else in a newer one.
        if (id && ofGetCurrentGLContext() == context) glDeleteTextures(1, &id);
    }
};

namespace {
// The formats glBindImageTexture accepts; anything else (GL_RGB8 among them) it refuses.
bool isImageUnitFormat(GLint format) {
    switch (format) {
    case GL_RGBA32F: case GL_RGBA16F: case GL_RG32F: case GL_RG16F: case GL_R11F_G11F_B10F:
    case GL_R32F: case GL_R16F:
    case GL_RGBA32UI: case GL_RGBA16UI: case GL_RGB10_A2UI: case GL_RGBA8UI: case GL_RG32UI:
    case GL_RG16UI: case GL_RG8UI: case GL_R32UI: case GL_R16UI: case GL_R8UI:
    case GL_RGBA32I: case GL_RGBA16I: case GL_RGBA8I: case GL_RG32I: case GL_RG16I: case GL_RG8I:
    case GL_R32I: case GL_R16I: case GL_R8I:
    case GL_RGBA16: case GL_RGB10_A2: case GL_RGBA8: case GL_RG16: case GL_RG8: case GL_R16: case GL_R8:
    case GL_RGBA16_SNORM: case GL_RGBA8_SNORM: case GL_RG16_SNORM: case GL_RG8_SNORM:
    case GL_R16_SNORM: case GL_R8_SNORM:
        return true;
    default:
        return false;
    }
}

bool isImageAccess(GLenum access) {
    return access == GL_READ_ONLY || access == GL_WRITE_ONLY || access == GL_READ_WRITE;
}
}  // namespace

int ofGetLargestTextureSide() {
    GLint side = 0;
    glGetIntegerv(GL_MAX_RECTANGLE_TEXTURE_SIZE, &side);
    return side;
}

// A new GL texture of that size and format, its storage not yet defined; filtered linearly
// and clamped at its edges.
std::shared_ptr<ofTexture::Data> ofTexture::newTexture(int width, int height, GLint internalFormat) {
    auto data = std::make_shared<Data>();
    data->width = width;
    data->height = height;
    data->internalFormat = internalFormat;
    glCreateTextures(GL_TEXTURE_RECTANGLE, 1, &data->id);
    glTextureParameteri(data->id, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTextureParameteri(data->id, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTextureParameteri(data->id, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTextureParameteri(data->id, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return data;
}

void ofTexture::allocate(int width, int height, int glInternalFormat) {
    if (width <= 0 || height <= 0) {
        clear();
        return;
    }
    // A new GL texture: handles that shared the old one keep it.
    auto data = newTexture(width, height, glInternalFormat);
    glTextureStorage2D(data->id, 1, glInternalFormat, width, height);
    data_ = std::move(data);
}

void ofTexture::allocateForPixels(int width, int height, GLenum pixelFormat) {
    if (width <= 0 || height <= 0) {
        clear();
        return;
    }
    // Immutable storage names its layout without the pixels' order; a driver picks its layout
    // for an unsized format from the pixels it is first given.
    auto data = newTexture(width, height, GL_RGBA8);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_RECTANGLE, &bound);
    glBindTexture(GL_TEXTURE_RECTANGLE, data->id);
    glTexImage2D(GL_TEXTURE_RECTANGLE, 0, GL_RGBA, width, height, 0, pixelFormat, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_RECTANGLE, static_cast<GLuint>(bound));
    data_ = std::move(data);
}

void ofTexture::loadData(const unsigned char* pixels, int width, int height, int channels) {
    // Checked before allocate, so an unsupported channel count leaves the current texture as it
    // was.
    if (channels != 3 && channels != 4) return;
    allocate(width, height, channels == 4 ? GL_RGBA8 : GL_RGB8);
    // A width or height of zero or less makes allocate empty the handle, and there is nothing to
    // upload into.
    if (!data_) return;
    GLint previousAlignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &previousAlignment);
    // Rows are read as tightly packed. A 5-pixel RGB row is 15 bytes; with an alignment of 4, GL
    // would step 16 bytes and shear the image. The caller's setting is put back after the upload.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTextureSubImage2D(data_->id, 0, 0, 0, width, height, channels == 4 ? GL_RGBA : GL_RGB, GL_UNSIGNED_BYTE,
                        pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, previousAlignment);
}

// Drops this handle alone; the GL texture lives on while copies hold it.
void ofTexture::clear() { data_.reset(); }

bool ofTexture::isAllocated() const { return data_ != nullptr; }
float ofTexture::getWidth() const { return data_ ? static_cast<float>(data_->width) : 0.f; }
float ofTexture::getHeight() const { return data_ ? static_cast<float>(data_->height) : 0.f; }
GLuint ofTexture::getTextureId() const { return data_ ? data_->id : 0; }
GLint ofTexture::getInternalFormat() const { return data_ ? data_->internalFormat : GL_RGB8; }

void ofTexture::bindAsImage(GLuint unit, GLenum access, GLint level, GLboolean layered, GLint layer) const {
    // GL would refuse these calls with an error and leave the unit alone; skipping them
    // keeps the unit as it was without the error.
    if (!data_ || !isImageUnitFormat(data_->internalFormat) || !isImageAccess(access) || level != 0) return;
    GLint unitCount = 0;
    glGetIntegerv(GL_MAX_IMAGE_UNITS, &unitCount);
    if (unit >= static_cast<GLuint>(unitCount)) return;
    glBindImageTexture(unit, data_->id, level, layered, layer, access, data_->internalFormat);
}

// The filters belong to the GL texture, so copies of this handle change too, while a later
// allocate starts again with GL_LINEAR.
void ofTexture::setTextureMinMagFilter(GLint minFilter, GLint magFilter) {
    if (!data_) return;
    glTextureParameteri(data_->id, GL_TEXTURE_MIN_FILTER, minFilter);
    glTextureParameteri(data_->id, GL_TEXTURE_MAG_FILTER, magFilter);
}

void ofTexture::draw(float x, float y) const { draw(x, y, getWidth(), getHeight()); }

void ofTexture::draw(float x, float y, float w, float h) const {
    drawSubsection(x, y, w, h, 0, 0, getWidth(), getHeight());
}

void ofTexture::drawSubsection(float x, float y, float w, float h, float sx, float sy, float sw, float sh) const {
    if (!data_) return;
    // Source coordinates stay in texels, as rectangle textures expect, with no division by the
    // size. A negative sw gives sx1 below sx and mirrors the picture.
    const float x1 = x + w, y1 = y + h, sx1 = sx + sw, sy1 = sy + sh;
    // Strip order: two corners along y, then two along y1, so the triangles share the diagonal.
    const of2DVertex quad[4] = {
        {x, y, 0, sx, sy, 1, 1, 1, 1},
        {x1, y, 0, sx1, sy, 1, 1, 1, 1},
        {x, y1, 0, sx, sy1, 1, 1, 1, 1},
        {x1, y1, 0, sx1, sy1, 1, 1, 1, 1},
    };
    of2DDraw(GL_TRIANGLE_STRIP, quad, 4, data_->id, ofGetCurrentColor());
}

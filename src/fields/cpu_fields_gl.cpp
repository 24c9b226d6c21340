/*
 * Copies the textures bound to two image units into the processor's ink pictures, and writes the
 * painted pixels into a texture; all of it needs the GL context current.
 */
#include "fields/cpu_fields_gl.h"
#include "fields/cpu_fields.h"
#include "fields/field_bindings.h"
#include "fields/field_grid.h"
#include <cstdint>
#include <vector>

namespace {
void readPicture(GLuint unit, InkPicture& picture) {
    GLint name = 0;
    glGetIntegeri_v(GL_IMAGE_BINDING_NAME, unit, &name);
    // Unit 0's name counts too: once cleared, an unbound unit returns here until something is
    // bound.
    if (static_cast<unsigned>(name) == picture.source) return;
    picture.source = static_cast<unsigned>(name);
    if (name == 0) {
        picture.clear();
        return;
    }
    GLint width = 0, height = 0;
    glGetTextureLevelParameteriv(name, 0, GL_TEXTURE_WIDTH, &width);
    glGetTextureLevelParameteriv(name, 0, GL_TEXTURE_HEIGHT, &height);
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    GLint previousAlignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &previousAlignment);
    // Rows must come tightly packed to fit `rgba`: at alignment 8, a 3-pixel row of 12 bytes would
    // take 16.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTextureImage(name, 0, GL_RGBA, GL_UNSIGNED_BYTE, static_cast<GLsizei>(rgba.size()), rgba.data());
    glPixelStorei(GL_PACK_ALIGNMENT, previousAlignment);
    picture.load(rgba.data(), width, height);
}
}  // namespace

void readBoundPictures(CpuFields& fields) {
    readPicture(floppyImageUnit, fields.floppy);
    readPicture(imprintImageUnit, fields.imprint);
}

void uploadPaintedField(const CpuFields& fields, const ofTexture& fieldTexture) {
    // A row is 1280 * 4 = 5120 bytes, a multiple of 8, so no unpack alignment adds padding.
    glTextureSubImage2D(fieldTexture.getTextureId(), 0, 0, 0, fieldWidth, fieldHeight, GL_RGBA, GL_UNSIGNED_BYTE,
                        fields.paint());
}

// Reading back what the fields and the application left on the graphics card: buffer cells,
// texture bytes, what an image unit holds; and solid pictures to bind in their place.
#pragma once
#include "ofApp.h"
#include "show_random.h"
#include <memory>
#include <vector>

inline int cellIndex(int x, int y) { return y * fieldWidth + x; }

inline float cellOf(const ofBufferObject& buffer, int x, int y) {
    float value = 0;
    glGetNamedBufferSubData(buffer.getId(), sizeof(float) * cellIndex(x, y), sizeof(float), &value);
    return value;
}

inline std::vector<float> contents(const ofBufferObject& buffer) {
    std::vector<float> values(fieldCells);
    glGetNamedBufferSubData(buffer.getId(), 0, sizeof(float) * fieldCells, values.data());
    return values;
}

// RGBA bytes of any texture, bottom row first; empty for an empty handle.
inline std::vector<unsigned char> pixels(const ofTexture& texture) {
    if (!texture.isAllocated()) return {};
    std::vector<unsigned char> rgba(static_cast<size_t>(texture.getWidth() * texture.getHeight() * 4));
    glGetTextureImage(texture.getTextureId(), 0, GL_RGBA, GL_UNSIGNED_BYTE, static_cast<GLsizei>(rgba.size()),
                      rgba.data());
    return rgba;
}

inline GLuint textureOnImageUnit(GLuint unit) {
    GLint name = 0;
    glGetIntegeri_v(GL_IMAGE_BINDING_NAME, unit, &name);
    return static_cast<GLuint>(name);
}

// A field-sized picture of one grey level; opaque when it has four channels.
inline ofTexture solidPicture(int channels, unsigned char level) {
    std::vector<unsigned char> values(static_cast<size_t>(fieldCells) * channels, level);
    if (channels == 4)
        for (size_t i = 3; i < values.size(); i += 4) values[i] = 255;
    ofTexture texture;
    texture.loadData(values.data(), fieldWidth, fieldHeight, channels);
    return texture;
}

// The fields' part of the show's start-up, on the given path, with the data root already set:
// the generator seeded as the show seeds it, both fields set up, the spectrum silent, one tick
// per frame.
inline std::unique_ptr<ofApp> startFields(FieldPathRequest path) {
    auto app = std::make_unique<ofApp>();
    app->fieldPathRequest = path;
    showSrand(1000);
    app->setupReactionDiffusion();
    app->setupSmoothLife();
    app->smoothedSpectrum.reset(new float[128]());
    app->bandCount = 64;
    app->frameStep = 1;
    return app;
}

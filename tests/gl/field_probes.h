// Reading back what the fields and the application left on the graphics card: buffer cells,
// texture bytes, what an image unit holds; and solid pictures to bind in their place.
#pragma once
#include "fields/fields_probe.h"
#include "audio/music_spectrum.h"
#include "fields/field_grid.h"
#include "fields/fields.h"
#include "fields/shader_fields.h"
#include "ofBufferObject.h"
#include "phase_table.h"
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

// The show's fields on one path with what a frame steps them by: the show's start-up of the
// fields (with the data root already set), a silent spectrum, one tick per frame.
struct FieldRig {
    Fields fields;
    float showTime = 0;
    float frameStep = 1;
    float timeStep = startSpeed.timeStep;
    int stepsPerFrame = startSpeed.stepsPerFrame;
    MusicSpectrum spectrum;  // never updated: silent until a test sets its levels

    void uploadUniforms() { fields.uploadUniforms(showTime, timeStep); }
    int stepReactionDiffusion() {
        return fields.stepReactionDiffusion(reactionDiffusionPasses(frameStep, timeStep), stepsPerFrame);
    }
    int stepSmoothLife() { return fields.stepSmoothLife(frameStep, spectrum.smoothed, spectrum.bandCount); }
    // The shader path's buffers and programs.
    ofBufferObject& buffer(int i) const { return FieldsProbe::shaders(fields)->buffers[i]; }
    ShaderFields& shaders() const { return *FieldsProbe::shaders(fields); }
};

inline std::unique_ptr<FieldRig> startFields(FieldPath path) {
    auto rig = std::make_unique<FieldRig>();
    rig->fields.setup(path);
    return rig;
}

#include "ofShader.h"
#include "ofDataPath.h"
#include "ofLog.h"
#include <SDL.h>
#include <fstream>
#include <sstream>
#include <vector>

namespace {
std::string shaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(length > 0 ? length : 1, '\0');
    glGetShaderInfoLog(shader, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}

std::string programLog(GLuint program) {
    GLint length = 0;
    glGetProgramiv(program, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(length > 0 ? length : 1, '\0');
    glGetProgramInfoLog(program, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}
}  // namespace

ofShader::~ofShader() {
    // Past its window there is no context to delete in, or a newer one that owns the names.
    if (SDL_GL_GetCurrentContext() != context_) return;
    for (int i = 0; i < shaderCount_; ++i) glDeleteShader(shaders_[i]);
    if (program_) glDeleteProgram(program_);
}

bool ofShader::setupShaderFromFile(GLenum type, const std::string& path) {
    std::ifstream file(ofToDataPath(path), std::ios::binary);
    if (!file) {
        ofLogError() << "ofShader: cannot open " << ofToDataPath(path);
        return false;
    }
    std::ostringstream source;
    source << file.rdbuf();
    return setupShaderFromSource(type, source.str());
}

bool ofShader::setupShaderFromSource(GLenum type, const std::string& source) {
    if (shaderCount_ == 4) {
        ofLogError() << "ofShader: no room for another stage";
        return false;
    }
    context_ = SDL_GL_GetCurrentContext();
    const GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        ofLogError() << "ofShader: compile failed: " << shaderLog(shader);
        glDeleteShader(shader);
        return false;
    }
    shaders_[shaderCount_++] = shader;
    return true;
}

bool ofShader::linkProgram() {
    linked_ = false;
    if (shaderCount_ == 0) {
        ofLogError() << "ofShader: nothing to link";
        return false;
    }
    if (!program_) program_ = glCreateProgram();
    // Attached only for the link, so that linking again attaches nothing twice.
    for (int i = 0; i < shaderCount_; ++i) glAttachShader(program_, shaders_[i]);
    glLinkProgram(program_);
    for (int i = 0; i < shaderCount_; ++i) glDetachShader(program_, shaders_[i]);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        ofLogError() << "ofShader: link failed: " << programLog(program_);
        return false;
    }
    linked_ = true;
    return true;
}

bool ofShader::isLoaded() const { return linked_; }
GLuint ofShader::getProgram() const { return linked_ ? program_ : 0; }

void ofShader::begin() const {
    if (linked_) glUseProgram(program_);
}

void ofShader::end() const {
    if (linked_) glUseProgram(0);
}

void ofShader::setUniform1i(const std::string& name, int value) const {
    if (linked_) glProgramUniform1i(program_, glGetUniformLocation(program_, name.c_str()), value);
}

void ofShader::setUniform1f(const std::string& name, float value) const {
    if (linked_) glProgramUniform1f(program_, glGetUniformLocation(program_, name.c_str()), value);
}

void ofShader::dispatchCompute(GLuint x, GLuint y, GLuint z) const {
    if (!linked_) return;
    glDispatchCompute(x, y, z);
    // The next pass reads the storage buffers and images this one wrote; the compositor
    // samples the image as a texture and draws into frame buffers.
    glMemoryBarrier(GL_SHADER_STORAGE_BARRIER_BIT | GL_SHADER_IMAGE_ACCESS_BARRIER_BIT | GL_TEXTURE_FETCH_BARRIER_BIT |
                    GL_FRAMEBUFFER_BARRIER_BIT);
}

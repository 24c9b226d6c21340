/*
 * Collects up to four compiled stages, links them into one program and guards every later use with
 * linked_. Stages are added first, then linkProgram() is called; uniforms may be set from then on,
 * while dispatchCompute() also needs begin() before it.
 */
#include "ofShader.h"
#include "internal/ofGLProgram.h"
#include "ofDataPath.h"
#include "ofLog.h"
#include <SDL.h>
#include <fstream>
#include <sstream>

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
    // Checked before compiling, so that no shader object is made that the array could not keep for
    // deletion.
    if (shaderCount_ == 4) {
        ofLogError() << "ofShader: no room for another stage";
        return false;
    }
    context_ = SDL_GL_GetCurrentContext();
    const GLuint shader = ofCompileStage(type, source.c_str(), "ofShader");
    // A failed stage takes no slot; those compiled earlier stay.
    if (!shader) return false;
    shaders_[shaderCount_++] = shader;
    return true;
}

bool ofShader::linkProgram() {
    // Cleared first, so a failed relink also disables a program that worked before.
    linked_ = false;
    if (shaderCount_ == 0) {
        ofLogError() << "ofShader: nothing to link";
        return false;
    }
    if (!program_) program_ = glCreateProgram();
    linked_ = ofLinkStages(program_, shaders_, shaderCount_, "ofShader");
    return linked_;
}

bool ofShader::isLoaded() const { return linked_; }
// Gives 0 after a failed link even though program_ still holds a name.
GLuint ofShader::getProgram() const { return linked_ ? program_ : 0; }

void ofShader::begin() const {
    if (linked_) glUseProgram(program_);
}

void ofShader::end() const {
    // Binds no program at all, not the one in use before begin().
    if (linked_) glUseProgram(0);
}

void ofShader::setUniform1i(const std::string& name, int value) const {
    // Writes to the program directly, so it need not be bound. A name the program lacks gives
    // location -1, which GL ignores silently.
    if (linked_) glProgramUniform1i(program_, glGetUniformLocation(program_, name.c_str()), value);
}

void ofShader::setUniform1f(const std::string& name, float value) const {
    if (linked_) glProgramUniform1f(program_, glGetUniformLocation(program_, name.c_str()), value);
}

void ofShader::dispatchCompute(GLuint x, GLuint y, GLuint z) const {
    if (!linked_) return;
    // Counts work groups, not invocations: 64, 36, 1 starts 2304 groups, each of the shader's
    // local size.
    glDispatchCompute(x, y, z);
    // The next pass reads the storage buffers and images this one wrote; the compositor
    // samples the image as a texture and draws into frame buffers.
    glMemoryBarrier(GL_SHADER_STORAGE_BARRIER_BIT | GL_SHADER_IMAGE_ACCESS_BARRIER_BIT | GL_TEXTURE_FETCH_BARRIER_BIT |
                    GL_FRAMEBUFFER_BARRIER_BIT);
}

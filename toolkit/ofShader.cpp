/*
 * Compiles shader stages from files or source text, links them into one program and then serves
 * its uniforms and compute dispatches. Both setup functions end in addStage(), which collects up
 * to four compiled stages; linkProgram() joins them and sets linked_. The drawing and uniform
 * calls test that flag and do nothing without it, so the order is stages, link, then use.
 */
#include "ofShader.h"
#include "internal/ofGLProgram.h"
#include "ofDataPath.h"
#include "ofLog.h"
#include "ofGLContext.h"
#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

ofShader::~ofShader() {
    // Past its window there is no context to delete in, or a newer one that owns the names.
    if (ofGetCurrentGLContext() != context_) return;
    // The stage objects are kept after linking and released here, along with the program.
    for (int i = 0; i < shaderCount_; ++i) glDeleteShader(shaders_[i]);
    if (program_) glDeleteProgram(program_);
}

namespace {
// The driver's first line: what it found first, which is where a reader starts.
std::string firstLine(const std::string& log) {
    // Skips leading blanks and line breaks, so a log of "\n0:3: error\nmore" gives "0:3: error".
    const size_t start = log.find_first_not_of(" \t\r\n");
    if (start == std::string::npos) return "the driver gives no reason";
    const size_t end = log.find_first_of("\r\n", start);
    return log.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

constexpr const char* unlinked = "; the shader stays unlinked";
}  // namespace

bool ofShader::setupShaderFromFile(GLenum type, const std::string& path) {
    const std::string resolved = ofToDataPath(path);
    std::ifstream file(resolved, std::ios::binary);
    if (!file) {
        ofLogUnusableFile("ofShader", resolved, std::strerror(errno) + std::string(unlinked));
        return false;
    }
    std::ostringstream source;
    source << file.rdbuf();
    // The text is tested, not the stream: copying an empty file's buffer merely sets the stream's
    // fail bit.
    if (source.str().empty()) {
        ofLogUnusableFile("ofShader", resolved, std::string("the file is empty") + unlinked);
        return false;
    }
    return addStage(type, source.str(), resolved);
}

bool ofShader::setupShaderFromSource(GLenum type, const std::string& source) { return addStage(type, source, ""); }

bool ofShader::addStage(GLenum type, const std::string& source, const std::string& file) {
    if (shaderCount_ == 4) {
        ofLogError() << "ofShader: no room for another stage";
        return false;
    }
    // Remembered for the destructor. Only the latest context is kept, so the stages and the
    // program have to be made in the same one.
    context_ = ofGetCurrentGLContext();
    std::string log;
    const GLuint shader = ofTryCompileStage(type, source.c_str(), log);
    if (!shader) {
        if (file.empty())
            ofLogError() << "ofShader: compile failed: " << log;
        else
            ofLogUnusableFile("ofShader", file, "it does not compile: " + firstLine(log) + unlinked);
        return false;
    }
    shaders_[shaderCount_++] = shader;
    // Names the files for a link error, as in "a.vert + a.frag"; stages from source text add
    // nothing.
    if (!file.empty()) files_ += (files_.empty() ? "" : " + ") + file;
    return true;
}

bool ofShader::linkProgram() {
    // Dropped first, so after a failed relink begin() and the setters do nothing, even if an
    // earlier link had worked.
    linked_ = false;
    if (shaderCount_ == 0) {
        ofLogError() << "ofShader: nothing to link";
        return false;
    }
    // A relink reuses the program object made the first time.
    if (!program_) program_ = glCreateProgram();
    std::string log;
    linked_ = ofTryLinkStages(program_, shaders_, shaderCount_, log);
    if (linked_) return true;
    if (files_.empty())
        ofLogError() << "ofShader: link failed: " << log;
    else
        ofLogUnusableFile("ofShader", files_, "it does not link: " + firstLine(log) + unlinked);
    return false;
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
    // Sets the value on the program itself, so begin() is not needed first. A name the program
    // does not use gives location -1, which GL ignores without an error.
    if (linked_) glProgramUniform1i(program_, glGetUniformLocation(program_, name.c_str()), value);
}

void ofShader::setUniform1f(const std::string& name, float value) const {
    if (linked_) glProgramUniform1f(program_, glGetUniformLocation(program_, name.c_str()), value);
}

void ofShader::dispatchCompute(GLuint x, GLuint y, GLuint z) const {
    if (!linked_) return;
    // Runs the program that is current, so begin() has to come before this, unlike for the uniform
    // setters.
    glDispatchCompute(x, y, z);
    // The next pass reads the storage buffers and images this one wrote; the compositor
    // samples the image as a texture and draws into frame buffers.
    glMemoryBarrier(GL_SHADER_STORAGE_BARRIER_BIT | GL_SHADER_IMAGE_ACCESS_BARRIER_BIT | GL_TEXTURE_FETCH_BARRIER_BIT |
                    GL_FRAMEBUFFER_BARRIER_BIT);
}

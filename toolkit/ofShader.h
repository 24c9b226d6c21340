// A GL program built from shader source files. A program that failed to compile or link
// stays unlinked: begin() binds nothing, uniforms are skipped and dispatches do nothing. A
// source file that is missing, empty or does not compile or link says so in one line on
// standard error with the driver's first line, whatever the log level (ofLogUnusableFile).
// Use: setupShaderFromFile(GL_COMPUTE_SHADER, "data/x.cs"); linkProgram(); begin();
//      setUniform1f("dt", 0.5f); dispatchCompute(64, 36, 1); end();
#pragma once
#include "ofGL.h"
#include <string>

class ofShader {
public:
    ofShader() = default;
    ~ofShader();
    ofShader(const ofShader&) = delete;
    ofShader& operator=(const ofShader&) = delete;

    // The path goes through the data root. False when the file is missing or does not compile.
    bool setupShaderFromFile(GLenum type, const std::string& path);
    bool setupShaderFromSource(GLenum type, const std::string& source);
    bool linkProgram();
    bool isLoaded() const;  // linked
    GLuint getProgram() const;

    void begin() const;
    void end() const;
    void setUniform1i(const std::string& name, int value) const;
    void setUniform1f(const std::string& name, float value) const;
    // Runs the bound compute program and makes its buffer and image writes visible to
    // every later pass and draw.
    void dispatchCompute(GLuint x, GLuint y, GLuint z) const;

private:
    // `file` names the stage's source file in reports; empty for a source given as text.
    bool addStage(GLenum type, const std::string& source, const std::string& file);

    GLuint program_ = 0;
    GLuint shaders_[4] = {0, 0, 0, 0};
    int shaderCount_ = 0;
    std::string files_;  // the stages' source files, for a report of a failed link
    bool linked_ = false;
    void* context_ = nullptr;  // the GL context the program was made in
};

/*
 * Compiles and links in two layers: the ofTry functions do the GL work and hand back the driver's
 * text, and the others wrap them to log it under the owner's name. Building a program runs both
 * stages through these wrappers, links them if both compiled, then releases them. A current GL
 * context is needed throughout.
 */
#include "ofGLProgram.h"
#include "ofLog.h"
#include <string>
#include <vector>

namespace {
using InfoLength = void (*)(GLuint, GLenum, GLint*);
using InfoText = void (*)(GLuint, GLsizei, GLsizei*, GLchar*);

std::string infoLog(GLuint object, InfoLength length, InfoText text) {
    GLint size = 0;
    length(object, GL_INFO_LOG_LENGTH, &size);
    // At least one zeroed byte, so a reported length of 0 still yields a valid empty string.
    std::vector<char> log(size > 0 ? size : 1, '\0');
    text(object, static_cast<GLsizei>(log.size()), nullptr, log.data());
    return log.data();
}
}  // namespace

GLuint ofTryCompileStage(GLenum type, const char* source, std::string& log) {
    const GLuint stage = glCreateShader(type);
#if OF_PLATFORM_WEB
    const std::string webSource = ofWebShaderSource(source, ofWebClipDistancesOffered());
    // The pointer now refers to webSource's buffer, so that string has to live until
    // glShaderSource has copied the text.
    source = webSource.c_str();
#endif
    glShaderSource(stage, 1, &source, nullptr);
    glCompileShader(stage);
    GLint ok = 0;
    glGetShaderiv(stage, GL_COMPILE_STATUS, &ok);
    if (ok) return stage;
    // The log is read before the stage is deleted, since it goes with the object; on success `log`
    // is left untouched.
    log = infoLog(stage, glGetShaderiv, glGetShaderInfoLog);
    glDeleteShader(stage);
    return 0;
}

bool ofTryLinkStages(GLuint program, const GLuint* stages, int count, std::string& log) {
    for (int i = 0; i < count; ++i) glAttachShader(program, stages[i]);
    glLinkProgram(program);
    for (int i = 0; i < count; ++i) glDetachShader(program, stages[i]);
    GLint ok = 0;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok) return true;
    log = infoLog(program, glGetProgramiv, glGetProgramInfoLog);
    return false;
}

GLuint ofCompileStage(GLenum type, const char* source, const char* owner) {
    std::string log;
    const GLuint stage = ofTryCompileStage(type, source, log);
    if (!stage) ofLogError() << owner << ": compile failed: " << log;
    return stage;
}

bool ofLinkStages(GLuint program, const GLuint* stages, int count, const char* owner) {
    std::string log;
    const bool linked = ofTryLinkStages(program, stages, count, log);
    if (!linked) ofLogError() << owner << ": link failed: " << log;
    return linked;
}

GLuint ofBuildProgram(const char* vertexSource, const char* fragmentSource, const char* owner) {
#if OF_PLATFORM_WEB
    const std::string webFragmentSource =
        ofWebFragmentStageAfter(vertexSource, fragmentSource, ofWebClipDistancesOffered());
    fragmentSource = webFragmentSource.c_str();
#endif
    // Both stages are compiled even when the first fails, so one run reports the errors of both.
    const GLuint stages[2] = {ofCompileStage(GL_VERTEX_SHADER, vertexSource, owner),
                              ofCompileStage(GL_FRAGMENT_SHADER, fragmentSource, owner)};
    GLuint program = 0;
    if (stages[0] && stages[1]) {
        program = glCreateProgram();
        if (!ofLinkStages(program, stages, 2, owner)) {
            glDeleteProgram(program);
            program = 0;
        }
    }
    // Linking has already detached the stages, so deletion frees them at once; the linked program
    // keeps its own executable.
    for (GLuint stage : stages)
        if (stage) glDeleteShader(stage);
    return program;
}

/*
 * Turns GL errors into an immediate stop: when debugging is requested, a driver callback prints
 * the error message and aborts, while other message types are ignored.
 */
#include "ofGLDebug.h"
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <epoxy/gl.h>

bool ofGLDebugRequested() {
#ifdef OF_GL_DEBUG
    return true;
#else
    const char* flag = std::getenv("OF_GL_DEBUG");
    return flag && std::strcmp(flag, "1") == 0;
#endif
}

static void GLAPIENTRY onDebugMessage(GLenum, GLenum type, GLuint, GLenum, GLsizei, const GLchar* message,
                                      const void*) {
    if (type != GL_DEBUG_TYPE_ERROR) return;
    std::fprintf(stderr, "GL error: %s\n", message);
    std::abort();
}

void ofGLDebugInstall() {
    if (!ofGLDebugRequested()) return;
    if (epoxy_gl_version() < 43 && !epoxy_has_gl_extension("GL_KHR_debug")) return;
    glEnable(GL_DEBUG_OUTPUT);
    // Synchronous output runs the callback inside the failing GL call, so the abort's stack shows
    // the caller.
    glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    glDebugMessageCallback(onDebugMessage, nullptr);
}

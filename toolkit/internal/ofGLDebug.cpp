/*
 * Turns GL errors into an abort: the install step registers a callback on the current context,
 * provided checking is requested and the context has debug output.
 */
#include "ofGLDebug.h"
#include "ofDebugSwitches.h"
#include <cstdio>
#include <cstdlib>
#include <epoxy/gl.h>

bool ofGLDebugRequested() {
#ifdef OF_GL_DEBUG
    return true;
#else
    return ofDebugSwitchOn(ofGLDebugSwitch);
#endif
}

static void GLAPIENTRY onDebugMessage(GLenum source, GLenum type, GLuint, GLenum, GLsizei, const GLchar* message,
                                      const void*) {
    // A source that does not compile is ofShader's to report: the program stays unlinked.
    if (type != GL_DEBUG_TYPE_ERROR || source == GL_DEBUG_SOURCE_SHADER_COMPILER) return;
    std::fprintf(stderr, "GL error: %s\n", message);
    std::abort();
}

void ofGLDebugInstall() {
    if (!ofGLDebugRequested()) return;
    // Without 4.3 or the extension, the run goes on unchecked.
    if (epoxy_gl_version() < 43 && !epoxy_has_gl_extension("GL_KHR_debug")) return;
    glEnable(GL_DEBUG_OUTPUT);
    // Synchronous output runs the callback inside the failing call, so the abort's stack shows the
    // caller.
    glEnable(GL_DEBUG_OUTPUT_SYNCHRONOUS);
    glDebugMessageCallback(onDebugMessage, nullptr);
}

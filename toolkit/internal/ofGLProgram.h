// The one way the layer builds GL programs: compile a stage, link stages into a program, or
// both at once for a vertex and fragment pair. Every failure is reported through ofLog with
// the driver's info log, named after `owner` (the part of the layer that asked).
// Use: GLuint p = ofBuildProgram(vertexSource, fragmentSource, "mesh program"); if (!p) ...
#pragma once
#include "ofGL.h"
#include <string>

// The compiled stage, or 0 when it does not compile.
GLuint ofCompileStage(GLenum type, const char* source, const char* owner);
// Links the stages into `program` (attached only for the link, so that linking the same
// program again attaches nothing twice). False when it does not link.
bool ofLinkStages(GLuint program, const GLuint* stages, int count, const char* owner);
// The same two, reporting nothing: a failure leaves the driver's info log in `log`, for a
// caller that reports it in its own words.
GLuint ofTryCompileStage(GLenum type, const char* source, std::string& log);
bool ofTryLinkStages(GLuint program, const GLuint* stages, int count, std::string& log);
// A new linked program of the two stages, or 0 when either does not compile or the pair does
// not link; the stages are deleted either way.
GLuint ofBuildProgram(const char* vertexSource, const char* fragmentSource, const char* owner);

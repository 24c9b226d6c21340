// The GLSL of the three mesh programs (plain colour, lit, shadow depth) and a helper that
// compiles and links a vertex and fragment pair. Internal to the layer (ofLightingState).
#pragma once
#include <epoxy/gl.h>

extern const char* const ofMeshVertexSource;
extern const char* const ofPlainFragmentSource;
extern const char* const ofLitFragmentSource;
extern const char* const ofDepthVertexSource;
extern const char* const ofDepthFragmentSource;

// 0 when either stage does not compile or the pair does not link (reported through ofLog).
GLuint ofBuildProgram(const char* vertexSource, const char* fragmentSource);

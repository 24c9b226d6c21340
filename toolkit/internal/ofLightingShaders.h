// The GLSL of the three mesh programs (plain colour, lit, shadow depth) and a helper that
// compiles and links a vertex and fragment pair. Internal to the layer (ofLightingState).
#pragma once
#include <epoxy/gl.h>
#include <string>

// One enabled light as the lit program sees it.
struct ofLitLight {
    bool spot = false;
    bool shadowed = false;  // has a depth map to look up
};

extern const char* const ofMeshVertexSource;
extern const char* const ofPlainFragmentSource;
// The lit program's fragment stage for these lights, in the order of their uniform slots.
std::string ofLitFragmentSource(const ofLitLight* lights, int count);
extern const char* const ofDepthVertexSource;
extern const char* const ofDepthFragmentSource;

// 0 when either stage does not compile or the pair does not link (reported through ofLog).
GLuint ofBuildProgram(const char* vertexSource, const char* fragmentSource);

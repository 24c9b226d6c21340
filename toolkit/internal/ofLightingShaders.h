// The GLSL of the three mesh programs (plain colour, lit, shadow depth), built by
// ofLightingState. Internal to the layer.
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

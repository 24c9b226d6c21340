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

// The plain colour program's vertex stage.
std::string ofMeshVertexSource();
extern const char* const ofPlainFragmentSource;

// The lit program for these lights, in the order of their uniform slots. Its users set the same
// uniforms either way. Where the values the fragment stage reads fit in
// `maxVaryingComponents`, the vertex stage hands them on as flat varyings: a software
// renderer (llvmpipe) loads a uniform in a fragment stage lane by lane on every pixel, and a
// flat varying once a block. Otherwise the fragment stage reads the uniforms itself.
struct ofLitProgramSource {
    std::string vertex, fragment;
};
ofLitProgramSource ofLitProgramSourceFor(const ofLitLight* lights, int count, int maxVaryingComponents);
extern const char* const ofDepthVertexSource;
extern const char* const ofDepthFragmentSource;

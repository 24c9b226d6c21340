// The GLSL of the three mesh programs (plain colour, lit, shadow depth), built by
// ofLightingState. Internal to the layer.
#pragma once
#include "ofGL.h"
#include <string>

// The lit program shades at most this many lights.
constexpr int ofMaxLitLights = 4;

// One enabled light as the lit program sees it.
struct ofLitLight {
    bool spot = false;
    bool shadowed = false;  // has a depth map to look up
};

// The uniforms of the mesh vertex stage, which the plain colour and the lit programs share.
enum class ofMeshUniform { model, normalMatrix, viewProjection, clipPlane };
constexpr int ofMeshUniformCount = 4;
const char* ofMeshUniformName(ofMeshUniform uniform);

// The lit program's own uniforms. The material's and the eye's are single values; a light's
// are arrays with one entry per light slot, and the shadow maps' samplers one per slot and kind.
enum class ofLitUniform {
    eyePosition, materialAmbient, materialDiffuse, materialSpecular, materialShininess,
    lightPosition, lightDirection, spotCosCutoff, spotConcentration, lightAmbient, lightDiffuse, lightSpecular,
    shadowStrength, shadowFar, shadowBias, shadowMatrix, pointShadowMap, spotShadowMap,
};
constexpr int ofLitUniformCount = 18;
// The name a program is asked for: "eyePosition", or a light's entry such as "lightPosition[2]"
// (`light` is ignored for a single value).
std::string ofLitUniformName(ofLitUniform uniform, int light);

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

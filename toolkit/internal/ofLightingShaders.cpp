#include "ofLightingShaders.h"
#include <string>

// Vertex stage of the plain and lit programs: world-space position and normal for per-pixel
// lighting. Attribute 1 is (0, 0, 0) for a mesh without normals. The clip distance counts
// only while GL_CLIP_DISTANCE0 is enabled.
const char* const ofMeshVertexSource = R"(#version 410 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
uniform mat4 model;
uniform mat3 normalMatrix;
uniform mat4 viewProjection;
uniform vec4 clipPlane;
out vec3 vWorldPosition;
out vec3 vWorldNormal;
void main() {
    vec4 world = model * vec4(position, 1.0);
    vWorldPosition = world.xyz;
    vWorldNormal = normalMatrix * normal;
    gl_Position = viewProjection * world;
    gl_ClipDistance[0] = dot(clipPlane, world);
}
)";

const char* const ofPlainFragmentSource = R"(#version 410 core
uniform vec4 globalColor;
out vec4 fragColor;
void main() { fragColor = globalColor; }
)";

// Ambient, diffuse and Blinn-Phong specular of every light. A spot light's cone scales its
// diffuse and specular light (cos^concentration inside the cut-off, nothing outside). A shadow
// takes `strength` of a light's diffuse and specular where its depth map says a caster lies
// nearer the light; the maps hold distance to the light over the far clip.
// main() is written for each set of lights (ofLitFragmentSource): every light's index, kind
// and whether it has a shadow are constants there, so the compiler drops the branches and array lookups
// that a loop over the lights would cost on every pixel.
namespace {
const char* const litFragmentLibrary = R"(#version 410 core
#define MAX_LIGHTS 4
in vec3 vWorldPosition;
in vec3 vWorldNormal;
uniform vec3 eyePosition;
uniform vec4 materialAmbient;
uniform vec4 materialDiffuse;
uniform vec4 materialSpecular;
uniform float materialShininess;
uniform vec3 lightPosition[MAX_LIGHTS];
uniform vec3 lightDirection[MAX_LIGHTS];
uniform float spotCosCutoff[MAX_LIGHTS];
uniform float spotConcentration[MAX_LIGHTS];
uniform vec4 lightAmbient[MAX_LIGHTS];
uniform vec4 lightDiffuse[MAX_LIGHTS];
uniform vec4 lightSpecular[MAX_LIGHTS];
uniform float shadowStrength[MAX_LIGHTS];
uniform float shadowFar[MAX_LIGHTS];
uniform float shadowBias[MAX_LIGHTS];
uniform mat4 shadowMatrix[MAX_LIGHTS];
// Depth-comparing samplers: nearest for hard shadows, linear for 2 x 2 filtered ones.
uniform samplerCubeShadow pointShadowMap[MAX_LIGHTS];
uniform sampler2DShadow spotShadowMap[MAX_LIGHTS];
out vec4 fragColor;

// 1 where the point at `depth` (distance to the light over the far clip) is nearer the light
// than the map's caster, 0 behind it, between on a filtered shadow's edge. Constant indices
// only: indexing sampler arrays by a variable crashes some drivers' shader compilers.
float spotLit(int i, vec2 uv, float depth) {
    vec3 p = vec3(uv, depth);
    switch (i) {
    case 0: return textureLod(spotShadowMap[0], p, 0.0);
    case 1: return textureLod(spotShadowMap[1], p, 0.0);
    case 2: return textureLod(spotShadowMap[2], p, 0.0);
    default: return textureLod(spotShadowMap[3], p, 0.0);
    }
}

float pointLit(int i, vec3 direction, float depth) {
    vec4 p = vec4(direction, depth);
    switch (i) {
    case 0: return textureGrad(pointShadowMap[0], p, vec3(0.0), vec3(0.0));
    case 1: return textureGrad(pointShadowMap[1], p, vec3(0.0), vec3(0.0));
    case 2: return textureGrad(pointShadowMap[2], p, vec3(0.0), vec3(0.0));
    default: return textureGrad(pointShadowMap[3], p, vec3(0.0), vec3(0.0));
    }
}

float spotVisibility(int i, float depth) {
    vec4 p = shadowMatrix[i] * vec4(vWorldPosition, 1.0);
    if (p.w <= 0.0) return 1.0;
    vec2 uv = p.xy / p.w * 0.5 + 0.5;
    if (any(lessThan(uv, vec2(0.0))) || any(greaterThan(uv, vec2(1.0)))) return 1.0;
    return spotLit(i, uv, depth);
}

vec3 shade(int i, bool spot, bool shadowed, vec3 n, vec3 toEye) {
    vec3 color = materialAmbient.rgb * lightAmbient[i].rgb;
    vec3 fromLight = vWorldPosition - lightPosition[i];
    vec3 toLight = -normalize(fromLight);
    float cone = 1.0;
    if (spot) {
        float c = dot(-toLight, lightDirection[i]);
        cone = c < spotCosCutoff[i] ? 0.0 : pow(max(c, 0.0), spotConcentration[i]);
    }
    float facing = dot(n, toLight);
    if (cone <= 0.0 || facing <= 0.0) return color;
    float specular = pow(max(dot(n, normalize(toLight + toEye)), 0.0), materialShininess);
    vec3 direct = (materialDiffuse.rgb * lightDiffuse[i].rgb * facing
                 + materialSpecular.rgb * lightSpecular[i].rgb * specular) * cone;
    // Light too faint to show needs no shadow look-up.
    if (!shadowed || max(direct.r, max(direct.g, direct.b)) < 1.0 / 1024.0) return color + direct;
    float depth = (length(fromLight) - shadowBias[i]) / shadowFar[i];
    if (depth >= 1.0) return color + direct;  // beyond the far clip nothing was rendered
    float v = spot ? spotVisibility(i, depth) : pointLit(i, fromLight, depth);
    return color + direct * (1.0 - shadowStrength[i] * (1.0 - v));
}
)";
}  // namespace

std::string ofLitFragmentSource(const ofLitLight* lights, int count) {
    std::string source = litFragmentLibrary;
    source += "void main() {\n"
              "    float normalLength = length(vWorldNormal);\n"
              "    vec3 n = normalLength > 0.0 ? vWorldNormal / normalLength : vec3(0.0);\n"
              "    vec3 toEye = normalize(eyePosition - vWorldPosition);\n"
              "    vec3 color = vec3(0.0);\n";
    for (int i = 0; i < count; ++i) {
        source += "    color += shade(" + std::to_string(i) + ", " + (lights[i].spot ? "true" : "false") + ", " +
                  (lights[i].shadowed ? "true" : "false") + ", n, toEye);\n";
    }
    source += "    fragColor = vec4(color, materialDiffuse.a);\n}\n";
    return source;
}

// Depth pass: the casters, moved along their normals by the normal bias, seen from the light;
// the depth written is the distance to the light over the far clip. The clip plane cuts them
// where they are placed, before the bias moves them.
const char* const ofDepthVertexSource = R"(#version 410 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
uniform mat4 model;
uniform mat3 normalMatrix;
uniform mat4 lightViewProjection;
uniform float normalBias;
uniform vec4 clipPlane;
out vec3 vWorldPosition;
void main() {
    vec4 placed = model * vec4(position, 1.0);
    vec3 world = placed.xyz;
    vec3 n = normalMatrix * normal;
    float l = length(n);
    if (l > 0.0) world += n / l * normalBias;
    vWorldPosition = world;
    gl_Position = lightViewProjection * vec4(world, 1.0);
    gl_ClipDistance[0] = dot(clipPlane, placed);
}
)";

const char* const ofDepthFragmentSource = R"(#version 410 core
in vec3 vWorldPosition;
uniform vec3 lightPosition;
uniform float farClip;
void main() { gl_FragDepth = length(vWorldPosition - lightPosition) / farClip; }
)";

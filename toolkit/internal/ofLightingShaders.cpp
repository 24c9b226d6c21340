#include "ofLightingShaders.h"
#include "ofLightingState.h"
#include <string>

namespace {
// What every mesh vertex stage does: world-space position and normal for per-pixel lighting,
// and the clip distance. Attribute 1 is (0, 0, 0) for a mesh without normals. The clip
// distance should count only while GL_CLIP_DISTANCE0 is enabled; llvmpipe counts it always,
// so the plane keeps everything while no cut is asked for (ofDisableMeshClipPlane).
const char* const meshVertexLibrary = R"(#version 410 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
uniform mat4 model;
uniform mat3 normalMatrix;
uniform mat4 viewProjection;
uniform vec4 clipPlane;
out vec3 vWorldPosition;
out vec3 vWorldNormal;
void placeVertex() {
    vec4 world = model * vec4(position, 1.0);
    vWorldPosition = world.xyz;
    vWorldNormal = normalMatrix * normal;
    gl_Position = viewProjection * world;
    gl_ClipDistance[0] = dot(clipPlane, world);
}
)";
}  // namespace

std::string ofMeshVertexSource() { return std::string(meshVertexLibrary) + "void main() { placeVertex(); }\n"; }

const char* const ofPlainFragmentSource = R"(#version 410 core
uniform vec4 globalColor;
out vec4 fragColor;
void main() { fragColor = globalColor; }
)";

// Ambient, diffuse and Blinn-Phong specular of every light. A spot light's cone scales its
// diffuse and specular light (cos^concentration inside the cut-off, nothing outside). A shadow
// takes `strength` of a light's diffuse and specular where its depth map says a caster lies
// nearer the light; the maps hold distance to the light over the far clip.
// main() is written for each set of lights (ofLitProgramSourceFor): every light's index, kind
// and whether it has a shadow are constants there, so the compiler drops the branches and
// array lookups that a loop over the lights would cost on every pixel.
namespace {
const char* const litFragmentLibrary = R"(
in vec3 vWorldPosition;
in vec3 vWorldNormal;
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

// The values the lit fragment stage reads besides its inputs, and the lights that use them.
enum class LitUse { always, spot, shadowed, spotShadowed };
struct LitValue {
    const char* type;
    const char* name;
    int slots;  // vec4 locations it takes as a varying
    bool perLight;
    LitUse use;
};
constexpr LitValue litValues[] = {
    {"vec3", "eyePosition", 1, false, LitUse::always},
    {"vec4", "materialAmbient", 1, false, LitUse::always},
    {"vec4", "materialDiffuse", 1, false, LitUse::always},
    {"vec4", "materialSpecular", 1, false, LitUse::always},
    {"float", "materialShininess", 1, false, LitUse::always},
    {"vec3", "lightPosition", 1, true, LitUse::always},
    {"vec3", "lightDirection", 1, true, LitUse::spot},
    {"float", "spotCosCutoff", 1, true, LitUse::spot},
    {"float", "spotConcentration", 1, true, LitUse::spot},
    {"vec4", "lightAmbient", 1, true, LitUse::always},
    {"vec4", "lightDiffuse", 1, true, LitUse::always},
    {"vec4", "lightSpecular", 1, true, LitUse::always},
    {"float", "shadowStrength", 1, true, LitUse::shadowed},
    {"float", "shadowFar", 1, true, LitUse::shadowed},
    {"float", "shadowBias", 1, true, LitUse::shadowed},
    {"mat4", "shadowMatrix", 4, true, LitUse::spotShadowed},
};
constexpr int positionAndNormalSlots = 2;

bool uses(const ofLitLight& light, LitUse use) {
    switch (use) {
    case LitUse::always: return true;
    case LitUse::spot: return light.spot;
    case LitUse::shadowed: return light.shadowed;
    case LitUse::spotShadowed: return light.spot && light.shadowed;
    }
    return false;
}

// Calls `each(value, light)` for every value the set reads, light -1 for those of no light.
template <class Each>
void forEachValueRead(const ofLitLight* lights, int count, const Each& each) {
    for (const LitValue& value : litValues) {
        if (!value.perLight) {
            each(value, -1);
            continue;
        }
        for (int i = 0; i < count; ++i)
            if (uses(lights[i], value.use)) each(value, i);
    }
}

const std::string maxLightsDefinition = "#define MAX_LIGHTS " + std::to_string(ofMaxLitLights) + "\n";

// Every value declared with `qualifier`: "uniform " for the uniforms the program's users set.
std::string declarations(const std::string& qualifier) {
    std::string source;
    for (const LitValue& value : litValues)
        source += qualifier + value.type + " " + value.name + (value.perLight ? "[MAX_LIGHTS]" : "") + ";\n";
    return source;
}

// A value as one element: "name" or "name[i]", and the varying that carries it.
std::string element(const LitValue& value, int light) {
    return light < 0 ? value.name : std::string(value.name) + "[" + std::to_string(light) + "]";
}
std::string varying(const LitValue& value, int light) {
    return std::string("lit_") + value.name + (light < 0 ? "" : std::to_string(light));
}

int varyingSlots(const ofLitLight* lights, int count) {
    int slots = positionAndNormalSlots;
    forEachValueRead(lights, count, [&](const LitValue& value, int) { slots += value.slots; });
    return slots;
}

std::string litMain(const ofLitLight* lights, int count, const std::string& takeValues) {
    std::string source = "void main() {\n" + takeValues +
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
}  // namespace

ofLitProgramSource ofLitProgramSourceFor(const ofLitLight* lights, int count, int maxVaryingComponents) {
    const std::string header = "#version 410 core\n" + maxLightsDefinition;
    ofLitProgramSource program;
    if (varyingSlots(lights, count) * 4 > maxVaryingComponents) {
        program.vertex = ofMeshVertexSource();
        program.fragment = header + declarations("uniform ") + litFragmentLibrary + litMain(lights, count, "");
        return program;
    }
    // The fragment stage keeps its names as plain variables and fills them from flat varyings.
    std::string outputs, handOver, inputs, takeValues;
    forEachValueRead(lights, count, [&](const LitValue& value, int light) {
        const std::string carrier = varying(value, light);
        outputs += std::string("flat out ") + value.type + " " + carrier + ";\n";
        handOver += "    " + carrier + " = " + element(value, light) + ";\n";
        inputs += std::string("flat in ") + value.type + " " + carrier + ";\n";
        takeValues += "    " + element(value, light) + " = " + carrier + ";\n";
    });
    program.vertex = std::string(meshVertexLibrary) + maxLightsDefinition + declarations("uniform ") + outputs +
                     "void main() {\n    placeVertex();\n" + handOver + "}\n";
    program.fragment = header + declarations("") + inputs + litFragmentLibrary + litMain(lights, count, takeValues);
    return program;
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

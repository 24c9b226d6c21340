#include "ofLightingShaders.h"
#include <cstddef>
#include <iterator>
#include <string>

namespace {
// Whether a table of uniforms lists them in the order of their enum, which indexes it.
template <class Row, size_t count>
constexpr bool inEnumOrder(const Row (&table)[count]) {
    for (size_t i = 0; i < count; ++i)
        if (static_cast<size_t>(table[i].uniform) != i) return false;
    return true;
}

struct MeshUniform {
    ofMeshUniform uniform;
    const char* type;
    const char* name;
};
constexpr MeshUniform meshUniforms[] = {
    {ofMeshUniform::model, "mat4", "model"},
    {ofMeshUniform::normalMatrix, "mat3", "normalMatrix"},
    {ofMeshUniform::viewProjection, "mat4", "viewProjection"},
    {ofMeshUniform::clipPlane, "vec4", "clipPlane"},
};
static_assert(std::size(meshUniforms) == ofMeshUniformCount);
static_assert(inEnumOrder(meshUniforms), "meshUniforms is indexed by ofMeshUniform");

// What every mesh vertex stage does: world-space position and normal for per-pixel lighting,
// and the clip distance. Attribute 1 is (0, 0, 0) for a mesh without normals. The clip
// distance should count only while GL_CLIP_DISTANCE0 is enabled; llvmpipe counts it always,
// so the plane keeps everything while no cut is asked for (ofDisableMeshClipPlane).
const char* const meshVertexLibrary = R"(
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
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

std::string meshVertexStage() {
    std::string source = "#version 410 core\n";
    for (const MeshUniform& u : meshUniforms) source += std::string("uniform ") + u.type + " " + u.name + ";\n";
    return source + meshVertexLibrary;
}
}  // namespace

const char* ofMeshUniformName(ofMeshUniform uniform) { return meshUniforms[static_cast<int>(uniform)].name; }

std::string ofMeshVertexSource() { return meshVertexStage() + "void main() { placeVertex(); }\n"; }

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
// array lookups that a loop over the lights would cost on every pixel. It gathers the values
// first, from the uniforms or from the flat varyings, and hands them to shade(): the library
// reads no value that main() has yet to fill.
namespace {
const char* const litFragmentLibrary = R"(
in vec3 vWorldPosition;
in vec3 vWorldNormal;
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

float spotVisibility(int i, mat4 shadowMatrix, float depth) {
    vec4 p = shadowMatrix * vec4(vWorldPosition, 1.0);
    if (p.w <= 0.0) return 1.0;
    vec2 uv = p.xy / p.w * 0.5 + 0.5;
    if (any(lessThan(uv, vec2(0.0))) || any(greaterThan(uv, vec2(1.0)))) return 1.0;
    return spotLit(i, uv, depth);
}

vec3 shade(int i, bool spot, bool shadowed, LitLight light, LitSurface surface, vec3 n, vec3 toEye) {
    vec3 color = surface.materialAmbient.rgb * light.lightAmbient.rgb;
    vec3 fromLight = vWorldPosition - light.lightPosition;
    vec3 toLight = -normalize(fromLight);
    float cone = 1.0;
    if (spot) {
        float c = dot(-toLight, light.lightDirection);
        cone = c < light.spotCosCutoff ? 0.0 : pow(max(c, 0.0), light.spotConcentration);
    }
    float facing = dot(n, toLight);
    if (cone <= 0.0 || facing <= 0.0) return color;
    float specular = pow(max(dot(n, normalize(toLight + toEye)), 0.0), surface.materialShininess);
    vec3 direct = (surface.materialDiffuse.rgb * light.lightDiffuse.rgb * facing
                 + surface.materialSpecular.rgb * light.lightSpecular.rgb * specular) * cone;
    // Light too faint to show needs no shadow look-up.
    if (!shadowed || max(direct.r, max(direct.g, direct.b)) < 1.0 / 1024.0) return color + direct;
    float depth = (length(fromLight) - light.shadowBias) / light.shadowFar;
    if (depth >= 1.0) return color + direct;  // beyond the far clip nothing was rendered
    float v = spot ? spotVisibility(i, light.shadowMatrix, depth) : pointLit(i, fromLight, depth);
    return color + direct * (1.0 - light.shadowStrength * (1.0 - v));
}
)";

// The lit program's uniforms and the lights that read them. The values go to shade() in two
// structs, LitSurface for the single ones and LitLight for a light's; the samplers stay uniforms.
enum class LitUse { always, spot, shadowed, spotShadowed };
struct LitUniform {
    ofLitUniform uniform;
    const char* type;
    const char* name;
    int slots;  // vec4 locations it takes as a varying; 0 for a sampler
    bool perLight;
    LitUse use;
};
constexpr LitUniform litUniforms[] = {
    {ofLitUniform::eyePosition, "vec3", "eyePosition", 1, false, LitUse::always},
    {ofLitUniform::materialAmbient, "vec4", "materialAmbient", 1, false, LitUse::always},
    {ofLitUniform::materialDiffuse, "vec4", "materialDiffuse", 1, false, LitUse::always},
    {ofLitUniform::materialSpecular, "vec4", "materialSpecular", 1, false, LitUse::always},
    {ofLitUniform::materialShininess, "float", "materialShininess", 1, false, LitUse::always},
    {ofLitUniform::lightPosition, "vec3", "lightPosition", 1, true, LitUse::always},
    {ofLitUniform::lightDirection, "vec3", "lightDirection", 1, true, LitUse::spot},
    {ofLitUniform::spotCosCutoff, "float", "spotCosCutoff", 1, true, LitUse::spot},
    {ofLitUniform::spotConcentration, "float", "spotConcentration", 1, true, LitUse::spot},
    {ofLitUniform::lightAmbient, "vec4", "lightAmbient", 1, true, LitUse::always},
    {ofLitUniform::lightDiffuse, "vec4", "lightDiffuse", 1, true, LitUse::always},
    {ofLitUniform::lightSpecular, "vec4", "lightSpecular", 1, true, LitUse::always},
    {ofLitUniform::shadowStrength, "float", "shadowStrength", 1, true, LitUse::shadowed},
    {ofLitUniform::shadowFar, "float", "shadowFar", 1, true, LitUse::shadowed},
    {ofLitUniform::shadowBias, "float", "shadowBias", 1, true, LitUse::shadowed},
    {ofLitUniform::shadowMatrix, "mat4", "shadowMatrix", 4, true, LitUse::spotShadowed},
    // Depth-comparing samplers: nearest for hard shadows, linear for 2 x 2 filtered ones.
    {ofLitUniform::pointShadowMap, "samplerCubeShadow", "pointShadowMap", 0, true, LitUse::shadowed},
    {ofLitUniform::spotShadowMap, "sampler2DShadow", "spotShadowMap", 0, true, LitUse::spotShadowed},
};
static_assert(std::size(litUniforms) == ofLitUniformCount);

static_assert(inEnumOrder(litUniforms), "litUniforms is indexed by ofLitUniform");

constexpr int positionAndNormalSlots = 2;

bool isSampler(const LitUniform& u) { return u.slots == 0; }

bool uses(const ofLitLight& light, LitUse use) {
    switch (use) {
    case LitUse::always: return true;
    case LitUse::spot: return light.spot;
    case LitUse::shadowed: return light.shadowed;
    case LitUse::spotShadowed: return light.spot && light.shadowed;
    }
    return false;
}

// Calls `each(value, light)` for every value (not sampler) the set reads, light -1 for the
// single ones.
template <class Each>
void forEachValueRead(const ofLitLight* lights, int count, const Each& each) {
    for (const LitUniform& value : litUniforms) {
        if (isSampler(value)) continue;
        if (!value.perLight) {
            each(value, -1);
            continue;
        }
        for (int i = 0; i < count; ++i)
            if (uses(lights[i], value.use)) each(value, i);
    }
}

const std::string maxLightsDefinition = "#define MAX_LIGHTS " + std::to_string(ofMaxLitLights) + "\n";

std::string uniformDeclaration(const LitUniform& u) {
    return std::string("uniform ") + u.type + " " + u.name + (u.perLight ? "[MAX_LIGHTS]" : "") + ";\n";
}

// The uniforms of the values, of the samplers, or of both.
std::string uniformDeclarations(bool values, bool samplers) {
    std::string source;
    for (const LitUniform& u : litUniforms)
        if (isSampler(u) ? samplers : values) source += uniformDeclaration(u);
    return source;
}

// The structs shade() takes: the single values, and one light's.
std::string valueStructs() {
    std::string surface = "struct LitSurface {\n", light = "struct LitLight {\n";
    for (const LitUniform& u : litUniforms) {
        if (isSampler(u)) continue;
        (u.perLight ? light : surface) += std::string("    ") + u.type + " " + u.name + ";\n";
    }
    return surface + "};\n" + light + "};\n";
}

// A value as the uniforms hold it, "name" or "name[i]", and the varying that carries it.
std::string element(const LitUniform& value, int light) {
    return light < 0 ? value.name : std::string(value.name) + "[" + std::to_string(light) + "]";
}
std::string varying(const LitUniform& value, int light) {
    return std::string("lit_") + value.name + (light < 0 ? "" : std::to_string(light));
}

int varyingSlots(const ofLitLight* lights, int count) {
    int slots = positionAndNormalSlots;
    forEachValueRead(lights, count, [&](const LitUniform& value, int) { slots += value.slots; });
    return slots;
}

// The arguments of a LitSurface (light -1) or a light's LitLight, in field order, each from
// `source(value, light)`; a value the light does not read is zero.
template <class Source>
std::string construction(const ofLitLight* lights, int light, const Source& source) {
    std::string args;
    for (const LitUniform& u : litUniforms) {
        if (isSampler(u) || u.perLight != (light >= 0)) continue;
        if (!args.empty()) args += ", ";
        args += light < 0 || uses(lights[light], u.use) ? source(u, light) : std::string(u.type) + "(0.0)";
    }
    return (light < 0 ? "LitSurface(" : "LitLight(") + args + ")";
}

template <class Source>
std::string litMain(const ofLitLight* lights, int count, const Source& source) {
    std::string text = "void main() {\n"
                       "    LitSurface surface = " + construction(lights, -1, source) + ";\n"
                       "    float normalLength = length(vWorldNormal);\n"
                       "    vec3 n = normalLength > 0.0 ? vWorldNormal / normalLength : vec3(0.0);\n"
                       "    vec3 toEye = normalize(surface.eyePosition - vWorldPosition);\n"
                       "    vec3 color = vec3(0.0);\n";
    for (int i = 0; i < count; ++i) {
        text += "    color += shade(" + std::to_string(i) + ", " + (lights[i].spot ? "true" : "false") + ", " +
                (lights[i].shadowed ? "true" : "false") + ",\n        " + construction(lights, i, source) +
                ",\n        surface, n, toEye);\n";
    }
    text += "    fragColor = vec4(color, surface.materialDiffuse.a);\n}\n";
    return text;
}
}  // namespace

std::string ofLitUniformName(ofLitUniform uniform, int light) {
    const LitUniform& u = litUniforms[static_cast<int>(uniform)];
    return element(u, u.perLight ? light : -1);
}

ofLitProgramSource ofLitProgramSourceFor(const ofLitLight* lights, int count, int maxVaryingComponents) {
    const std::string header = "#version 410 core\n" + maxLightsDefinition + valueStructs();
    ofLitProgramSource program;
    if (varyingSlots(lights, count) * 4 > maxVaryingComponents) {
        program.vertex = ofMeshVertexSource();
        program.fragment = header + uniformDeclarations(true, true) + litFragmentLibrary + litMain(lights, count, element);
        return program;
    }
    std::string outputs, handOver, inputs;
    forEachValueRead(lights, count, [&](const LitUniform& value, int light) {
        const std::string carrier = varying(value, light);
        outputs += std::string("flat out ") + value.type + " " + carrier + ";\n";
        handOver += "    " + carrier + " = " + element(value, light) + ";\n";
        inputs += std::string("flat in ") + value.type + " " + carrier + ";\n";
    });
    program.vertex = meshVertexStage() + maxLightsDefinition + uniformDeclarations(true, false) + outputs +
                     "void main() {\n    placeVertex();\n" + handOver + "}\n";
    program.fragment = header + uniformDeclarations(false, true) + inputs + litFragmentLibrary + litMain(lights, count, varying);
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

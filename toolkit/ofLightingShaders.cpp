/*
 * Holds the GLSL of the mesh programs and builds programs from it. ofMeshVertexSource feeds both
 * the plain and the lit fragment stage; the depth pair writes the maps that the lit stage samples,
 * so both sides must keep the same measure of depth. For each light the lit stage adds ambient
 * first, then skips the rest where the surface faces away or lies outside the cone, and otherwise
 * scales diffuse and specular by cone and shadow. Its arrays hold MAX_LIGHTS entries, so
 * lightCount must not exceed 4.
 */
#include "ofLightingShaders.h"
#include "ofLog.h"
#include <string>

// Vertex stage of the plain and lit programs: world-space position and normal for per-pixel
// lighting. Attribute 1 is (0, 0, 0) for a mesh without normals.
const char* const ofMeshVertexSource = R"(#version 410 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
uniform mat4 model;
uniform mat3 normalMatrix;
uniform mat4 viewProjection;
out vec3 vWorldPosition;
out vec3 vWorldNormal;
void main() {
    vec4 world = model * vec4(position, 1.0);
    vWorldPosition = world.xyz;
    vWorldNormal = normalMatrix * normal;
    gl_Position = viewProjection * world;
}
)";

// Linked with ofMeshVertexSource, whose position and normal outputs go unread here, which GLSL
// permits. The linker may then drop normalMatrix, so its location can be -1, a value that
// glUniform calls ignore.
const char* const ofPlainFragmentSource = R"(#version 410 core
uniform vec4 globalColor;
out vec4 fragColor;
void main() { fragColor = globalColor; }
)";

// Ambient, diffuse and Blinn-Phong specular of every light. A spot light's cone scales its
// diffuse and specular light (cos^concentration inside the cut-off, nothing outside). A shadow
// takes `strength` of a light's diffuse and specular where its depth map says a caster lies
// nearer the light; the maps hold distance to the light over the far clip.
const char* const ofLitFragmentSource = R"(#version 410 core
#define MAX_LIGHTS 4
in vec3 vWorldPosition;
in vec3 vWorldNormal;
uniform vec3 eyePosition;
uniform vec4 materialAmbient;
uniform vec4 materialDiffuse;
uniform vec4 materialSpecular;
uniform float materialShininess;
uniform int lightCount;
uniform int lightIsSpot[MAX_LIGHTS];
uniform vec3 lightPosition[MAX_LIGHTS];
uniform vec3 lightDirection[MAX_LIGHTS];
uniform float spotCosCutoff[MAX_LIGHTS];
uniform float spotConcentration[MAX_LIGHTS];
uniform vec4 lightAmbient[MAX_LIGHTS];
uniform vec4 lightDiffuse[MAX_LIGHTS];
uniform vec4 lightSpecular[MAX_LIGHTS];
uniform int shadowType[MAX_LIGHTS];  // -1 no shadow, 0 one sample, 1 2 x 2 samples
uniform float shadowStrength[MAX_LIGHTS];
uniform float shadowFar[MAX_LIGHTS];
uniform float shadowBias[MAX_LIGHTS];
uniform float shadowTexel[MAX_LIGHTS];
uniform mat4 shadowMatrix[MAX_LIGHTS];
uniform samplerCube pointShadowMap[MAX_LIGHTS];
uniform sampler2D spotShadowMap[MAX_LIGHTS];
out vec4 fragColor;

float spotVisibility(int i, float depth) {
    vec4 p = shadowMatrix[i] * vec4(vWorldPosition, 1.0);
    if (p.w <= 0.0) return 1.0;
    vec2 uv = p.xy / p.w * 0.5 + 0.5;
    if (any(lessThan(uv, vec2(0.0))) || any(greaterThan(uv, vec2(1.0)))) return 1.0;
    if (shadowType[i] == 0) return textureLod(spotShadowMap[i], uv, 0.0).r < depth ? 0.0 : 1.0;
    float lit = 0.0;
    for (int k = 0; k < 4; ++k) {
        vec2 offset = (vec2(k & 1, k >> 1) - 0.5) * shadowTexel[i];
        lit += textureLod(spotShadowMap[i], uv + offset, 0.0).r < depth ? 0.0 : 1.0;
    }
    return lit * 0.25;
}

float pointVisibility(int i, vec3 fromLight, float depth) {
    if (shadowType[i] == 0) return textureLod(pointShadowMap[i], fromLight, 0.0).r < depth ? 0.0 : 1.0;
    // Offsets of half a texel across the face the direction falls on.
    vec3 d = fromLight / max(max(abs(fromLight.x), abs(fromLight.y)), abs(fromLight.z));
    vec3 axis = abs(d.x) > 0.9 ? vec3(0, 1, 0) : vec3(1, 0, 0);
    vec3 t = normalize(cross(d, axis));
    vec3 b = cross(normalize(d), t);
    float lit = 0.0;
    for (int k = 0; k < 4; ++k) {
        vec2 o = (vec2(k & 1, k >> 1) - 0.5) * shadowTexel[i];
        lit += textureLod(pointShadowMap[i], d + t * o.x + b * o.y, 0.0).r < depth ? 0.0 : 1.0;
    }
    return lit * 0.25;
}

float visibility(int i, vec3 fromLight) {
    if (shadowType[i] < 0) return 1.0;
    float depth = (length(fromLight) - shadowBias[i]) / shadowFar[i];
    if (depth >= 1.0) return 1.0;  // beyond the far clip nothing was rendered
    float v = lightIsSpot[i] != 0 ? spotVisibility(i, depth) : pointVisibility(i, fromLight, depth);
    return 1.0 - shadowStrength[i] * (1.0 - v);
}

void main() {
    float normalLength = length(vWorldNormal);
    vec3 n = normalLength > 0.0 ? vWorldNormal / normalLength : vec3(0.0);
    vec3 toEye = normalize(eyePosition - vWorldPosition);
    vec3 color = vec3(0.0);
    for (int i = 0; i < lightCount; ++i) {
        color += materialAmbient.rgb * lightAmbient[i].rgb;
        vec3 fromLight = vWorldPosition - lightPosition[i];
        vec3 toLight = -normalize(fromLight);
        float cone = 1.0;
        if (lightIsSpot[i] != 0) {
            float c = dot(-toLight, lightDirection[i]);
            cone = c < spotCosCutoff[i] ? 0.0 : pow(max(c, 0.0), spotConcentration[i]);
        }
        float facing = dot(n, toLight);
        if (cone <= 0.0 || facing <= 0.0) continue;
        float specular = pow(max(dot(n, normalize(toLight + toEye)), 0.0), materialShininess);
        vec3 direct = materialDiffuse.rgb * lightDiffuse[i].rgb * facing
                    + materialSpecular.rgb * lightSpecular[i].rgb * specular;
        color += direct * cone * visibility(i, fromLight);
    }
    fragColor = vec4(color, materialDiffuse.a);
}
)";

// Depth pass: the casters, moved along their normals by the normal bias, seen from the light;
// the depth written is the distance to the light over the far clip.
const char* const ofDepthVertexSource = R"(#version 410 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec3 normal;
uniform mat4 model;
uniform mat3 normalMatrix;
uniform mat4 lightViewProjection;
uniform float normalBias;
out vec3 vWorldPosition;
void main() {
    vec3 world = (model * vec4(position, 1.0)).xyz;
    vec3 n = normalMatrix * normal;
    float l = length(n);
    if (l > 0.0) world += n / l * normalBias;
    vWorldPosition = world;
    gl_Position = lightViewProjection * vec4(world, 1.0);
}
)";

// Distance over the far clip replaces the projected depth, so a point has the same value whichever
// cube face sees it. With a far clip of 20, a caster at 5 stores 0.25; a receiver behind it at 8
// with a bias of 0.1 compares (8 - 0.1) / 20 = 0.395, which is greater, so it is shadowed. If one
// of four samples is shadowed, visibility is 0.75, and a strength of 0.8 leaves 1 - 0.8 * 0.25 =
// 0.8 of the direct light.
const char* const ofDepthFragmentSource = R"(#version 410 core
in vec3 vWorldPosition;
uniform vec3 lightPosition;
uniform float farClip;
void main() { gl_FragDepth = length(vWorldPosition - lightPosition) / farClip; }
)";

namespace {
// Returns a shader the caller must delete, or 0 after logging the compiler's message. Needs a
// current GL context.
GLuint compileStage(GLenum type, const char* source) {
    const GLuint shader = glCreateShader(type);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
        // The reported length includes the closing null. At least one character is kept so that
        // glGetShaderInfoLog has a buffer even when the driver offers no log.
        std::string log(length > 0 ? length : 1, '\0');
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        ofLogError() << "mesh program: shader does not compile: " << log;
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}
}  // namespace

GLuint ofBuildProgram(const char* vertexSource, const char* fragmentSource) {
    // Both stages are compiled before either is checked, so one call reports the errors of both.
    const GLuint vs = compileStage(GL_VERTEX_SHADER, vertexSource);
    const GLuint fs = compileStage(GL_FRAGMENT_SHADER, fragmentSource);
    GLuint program = 0;
    if (vs && fs) {
        program = glCreateProgram();
        // Attribute locations are fixed by layout qualifiers in the sources, so none need binding
        // before the link.
        glAttachShader(program, vs);
        glAttachShader(program, fs);
        glLinkProgram(program);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok) {
            ofLogError() << "mesh program: link failed";
            // A program that did not link cannot draw, so it is freed and the caller gets 0.
            glDeleteProgram(program);
            program = 0;
        }
    }
    // The shaders are no longer needed once linking has been tried. While attached they are only
    // marked for deletion and go with the program; if the other stage failed, the one that
    // compiled is freed at once.
    if (vs) glDeleteShader(vs);
    if (fs) glDeleteShader(fs);
    return program;
}

#include "ofLightingState.h"
#include "ofGLProgram.h"
#include "ofDrawingState.h"
#include "ofLightingShaders.h"
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <vector>

namespace {
const char* const meshProgramOwner = "mesh program";

// Texture units of the shadow maps, clear of the units the 2D drawing uses.
constexpr GLint firstCubeUnit = 8;
constexpr GLint firstSpotUnit = firstCubeUnit + ofMaxLitLights;

constexpr int cubeFaces = 6;
// The widest cone a spot light's depth map covers.
constexpr float widestSpotViewDegrees = 170;

// Where each cube-map face looks and which way is up on it, in GL's face order.
struct CubeFace {
    glm::vec3 forward, up;
};
const CubeFace cubeFaceViews[cubeFaces] = {
    {{1, 0, 0}, {0, -1, 0}},  {{-1, 0, 0}, {0, -1, 0}}, {{0, 1, 0}, {0, 0, 1}},
    {{0, -1, 0}, {0, 0, -1}}, {{0, 0, 1}, {0, -1, 0}},  {{0, 0, -1}, {0, -1, 0}},
};

struct PlainProgram {
    GLuint id = 0;
    GLint model = -1, normalMatrix = -1, viewProjection = -1, clipPlane = -1, color = -1;
};

// Locations of one light's entries in the lit program's arrays.
struct LitLightLocations {
    GLint position = -1, direction = -1, cosCutoff = -1, concentration = -1;
    GLint ambient = -1, diffuse = -1, specular = -1;
    GLint strength = -1, far = -1, bias = -1, shadowMatrix = -1;
};

// The lit program for one set of lights (see litKey).
struct LitProgram {
    uint32_t key = 0;
    GLuint id = 0;
    GLint model = -1, normalMatrix = -1, viewProjection = -1, clipPlane = -1;
    GLint eye = -1, ambient = -1, diffuse = -1, specular = -1, shininess = -1;
    LitLightLocations lights[ofMaxLitLights];
};

// The enabled lights that the lit program shades, at most ofMaxLitLights of them.
struct LitLights {
    int count = 0;
    const ofLightData* data[ofMaxLitLights] = {};
    ofLitLight kinds[ofMaxLitLights];
};

struct DepthProgram {
    GLuint id = 0;
    GLint model = -1, normalMatrix = -1, lightViewProjection = -1, clipPlane = -1, normalBias = -1,
          lightPosition = -1, farClip = -1;
};

// Programs are built on first use in each GL context: names from a closed context mean
// nothing in the next.
struct Programs {
    SDL_GLContext context = nullptr;
    PlainProgram plain;
    std::vector<LitProgram> lit;  // one per set of lights met so far
    int maxVaryingComponents = 0;  // that a vertex stage can hand a fragment stage
    DepthProgram depth;
    GLuint hardShadows = 0;  // samplers of the depth maps
    GLuint filteredShadows = 0;
};

// GL state a depth pass changes and puts back.
struct SavedDepthPassState {
    GLint framebuffer = 0;
    GLint viewport[4] = {0, 0, 0, 0};
    GLboolean depthTest = GL_FALSE;
    GLboolean depthWrites = GL_TRUE;
    GLboolean scissorTest = GL_FALSE;
    GLint scissor[4] = {0, 0, 0, 0};
};

struct LightingState {
    std::vector<ofLightData*> lights;
    ofShadowSettings shadows;
    bool lit = false;  // a material is in use
    ofMaterialValues material;
    glm::vec4 clipPlane = ofKeepEverythingPlane;
    const ofLightData* depthLight = nullptr;
    glm::mat4 depthViewProjection{1.f};
    SavedDepthPassState saved;
    Programs programs;
    int litVaryingLimit = -1;  // ofLimitLitVaryings; negative: the driver's alone
};

LightingState& state() {
    static LightingState s;
    return s;
}

GLint at(GLuint program, const char* name) { return glGetUniformLocation(program, name); }

GLint at(GLuint program, const char* array, int index) {
    const std::string name = std::string(array) + "[" + std::to_string(index) + "]";
    return glGetUniformLocation(program, name.c_str());
}

// A sampler that compares the reference depth with the map's: 1 where the reference is
// nearer or level, 0 behind.
GLuint makeShadowSampler(GLint filter) {
    GLuint sampler = 0;
    glCreateSamplers(1, &sampler);
    glSamplerParameteri(sampler, GL_TEXTURE_MIN_FILTER, filter);
    glSamplerParameteri(sampler, GL_TEXTURE_MAG_FILTER, filter);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(sampler, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    glSamplerParameteri(sampler, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glSamplerParameteri(sampler, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    return sampler;
}

void buildPrograms(Programs& p) {
    p = Programs{};
    p.context = SDL_GL_GetCurrentContext();

    PlainProgram& plain = p.plain;
    plain.id = ofBuildProgram(ofMeshVertexSource().c_str(), ofPlainFragmentSource, meshProgramOwner);
    plain.model = at(plain.id, "model");
    plain.normalMatrix = at(plain.id, "normalMatrix");
    plain.viewProjection = at(plain.id, "viewProjection");
    plain.clipPlane = at(plain.id, "clipPlane");
    plain.color = at(plain.id, "globalColor");

    GLint outputs = 0, inputs = 0;
    glGetIntegerv(GL_MAX_VERTEX_OUTPUT_COMPONENTS, &outputs);
    glGetIntegerv(GL_MAX_FRAGMENT_INPUT_COMPONENTS, &inputs);
    p.maxVaryingComponents = std::min(outputs, inputs);

    p.hardShadows = makeShadowSampler(GL_NEAREST);
    p.filteredShadows = makeShadowSampler(GL_LINEAR);
    // Filtered look-ups near a cube face's edge take texels from the neighbouring face.
    glEnable(GL_TEXTURE_CUBE_MAP_SEAMLESS);

    DepthProgram& depth = p.depth;
    depth.id = ofBuildProgram(ofDepthVertexSource, ofDepthFragmentSource, meshProgramOwner);
    depth.model = at(depth.id, "model");
    depth.normalMatrix = at(depth.id, "normalMatrix");
    depth.lightViewProjection = at(depth.id, "lightViewProjection");
    depth.clipPlane = at(depth.id, "clipPlane");
    depth.normalBias = at(depth.id, "normalBias");
    depth.lightPosition = at(depth.id, "lightPosition");
    depth.farClip = at(depth.id, "farClip");
}

// A number that tells sets of lights apart: the count, then two bits per light.
uint32_t litKey(const LitLights& lights) {
    uint32_t key = static_cast<uint32_t>(lights.count);
    for (int i = 0; i < lights.count; ++i) {
        const ofLitLight& k = lights.kinds[i];
        key |= static_cast<uint32_t>((k.spot ? 1 : 0) | (k.shadowed ? 2 : 0)) << (3 + 2 * i);
    }
    return key;
}

LitProgram buildLitProgram(const LitLights& lights, int maxVaryingComponents) {
    LitProgram lit;
    lit.key = litKey(lights);
    const ofLitProgramSource source = ofLitProgramSourceFor(lights.kinds, lights.count, maxVaryingComponents);
    lit.id = ofBuildProgram(source.vertex.c_str(), source.fragment.c_str(), meshProgramOwner);
    const GLuint l = lit.id;
    if (!l) return lit;
    lit.model = at(l, "model");
    lit.normalMatrix = at(l, "normalMatrix");
    lit.viewProjection = at(l, "viewProjection");
    lit.clipPlane = at(l, "clipPlane");
    lit.eye = at(l, "eyePosition");
    lit.ambient = at(l, "materialAmbient");
    lit.diffuse = at(l, "materialDiffuse");
    lit.specular = at(l, "materialSpecular");
    lit.shininess = at(l, "materialShininess");
    for (int i = 0; i < lights.count; ++i) {
        LitLightLocations& u = lit.lights[i];
        u.position = at(l, "lightPosition", i);
        u.direction = at(l, "lightDirection", i);
        u.cosCutoff = at(l, "spotCosCutoff", i);
        u.concentration = at(l, "spotConcentration", i);
        u.ambient = at(l, "lightAmbient", i);
        u.diffuse = at(l, "lightDiffuse", i);
        u.specular = at(l, "lightSpecular", i);
        u.strength = at(l, "shadowStrength", i);
        u.far = at(l, "shadowFar", i);
        u.bias = at(l, "shadowBias", i);
        u.shadowMatrix = at(l, "shadowMatrix", i);
        glProgramUniform1i(l, at(l, "pointShadowMap", i), firstCubeUnit + i);
        glProgramUniform1i(l, at(l, "spotShadowMap", i), firstSpotUnit + i);
    }
    return lit;
}

Programs& programs() {
    Programs& p = state().programs;
    if (p.context != SDL_GL_GetCurrentContext()) buildPrograms(p);
    return p;
}

glm::mat3 normalMatrixOf(const glm::mat4& model) { return glm::transpose(glm::inverse(glm::mat3(model))); }

void setModel(GLint model, GLint normalMatrix, const glm::mat4& m) {
    const glm::mat3 n = normalMatrixOf(m);
    glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(m));
    glUniformMatrix3fv(normalMatrix, 1, GL_FALSE, glm::value_ptr(n));
}

void setColor(GLint location, const ofFloatColor& c) { glUniform4f(location, c.r, c.g, c.b, c.a); }

void setClipPlane(GLint location) { glUniform4fv(location, 1, glm::value_ptr(state().clipPlane)); }

bool bindDepthProgram(const DepthProgram& p, const ofViewState& view) {
    if (!p.id) return false;
    const LightingState& s = state();
    const ofLightData& light = *s.depthLight;
    glUseProgram(p.id);
    setModel(p.model, p.normalMatrix, view.model);
    glUniformMatrix4fv(p.lightViewProjection, 1, GL_FALSE, glm::value_ptr(s.depthViewProjection));
    setClipPlane(p.clipPlane);
    glUniform1f(p.normalBias, s.shadows.normalBias);
    glUniform3fv(p.lightPosition, 1, glm::value_ptr(light.position));
    glUniform1f(p.farClip, light.shadow.farClip);
    return true;
}

bool hasShadowMap(const ofLightData& light) {
    const ofShadowMap& map = light.map;
    return state().shadows.enabled && map.rendered && map.context == SDL_GL_GetCurrentContext() &&
           map.cube == !light.spot;
}

LitLights enabledLights() {
    LitLights lit;
    for (const ofLightData* light : state().lights) {
        if (!light->enabled || lit.count == ofMaxLitLights) continue;
        lit.data[lit.count] = light;
        lit.kinds[lit.count].spot = light->spot;
        lit.kinds[lit.count].shadowed = hasShadowMap(*light);
        ++lit.count;
    }
    return lit;
}

const LitProgram& litProgramFor(Programs& p, const LitLights& lights) {
    const uint32_t key = litKey(lights);
    for (const LitProgram& lit : p.lit)
        if (lit.key == key) return lit;
    const int limit = state().litVaryingLimit;
    p.lit.push_back(buildLitProgram(lights, limit < 0 ? p.maxVaryingComponents : std::min(limit, p.maxVaryingComponents)));
    return p.lit.back();
}

bool bindLitProgram(Programs& programs, const ofViewState& view) {
    const LightingState& s = state();
    const ofMaterialValues& m = s.material;
    const LitLights lights = enabledLights();
    const LitProgram& p = litProgramFor(programs, lights);
    if (!p.id) return false;
    glUseProgram(p.id);
    setModel(p.model, p.normalMatrix, view.model);
    const glm::mat4 viewProjection = view.projection * view.view;
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    setClipPlane(p.clipPlane);
    const glm::vec3 eye = glm::inverse(view.view)[3];
    glUniform3fv(p.eye, 1, glm::value_ptr(eye));
    setColor(p.ambient, m.ambient);
    setColor(p.diffuse, m.diffuse);
    setColor(p.specular, m.specular);
    glUniform1f(p.shininess, m.shininess);

    for (int i = 0; i < lights.count; ++i) {
        const ofLightData& light = *lights.data[i];
        const LitLightLocations& u = p.lights[i];
        glUniform3fv(u.position, 1, glm::value_ptr(light.position));
        glUniform3fv(u.direction, 1, glm::value_ptr(light.direction()));
        glUniform1f(u.cosCutoff, std::cos(glm::radians(light.spotCutoffDegrees)));
        glUniform1f(u.concentration, light.spotConcentration);
        setColor(u.ambient, light.ambient);
        setColor(u.diffuse, light.diffuse);
        setColor(u.specular, light.specular);
        if (!lights.kinds[i].shadowed) continue;
        const ofShadowMap& map = light.map;
        glUniform1f(u.strength, light.shadow.strength);
        glUniform1f(u.far, light.shadow.farClip);
        glUniform1f(u.bias, s.shadows.bias);
        glUniformMatrix4fv(u.shadowMatrix, 1, GL_FALSE, glm::value_ptr(map.viewProjection));
        const GLuint unit = static_cast<GLuint>((map.cube ? firstCubeUnit : firstSpotUnit) + i);
        glBindTextureUnit(unit, map.texture);
        // Hard shadows compare one texel; filtered ones blend the comparisons of 2 x 2.
        glBindSampler(unit, s.shadows.filtered ? programs.filteredShadows : programs.hardShadows);
    }
    return true;
}

bool bindPlainProgram(const PlainProgram& p, const ofViewState& view) {
    if (!p.id) return false;
    glUseProgram(p.id);
    setModel(p.model, p.normalMatrix, view.model);
    const glm::mat4 viewProjection = view.projection * view.view;
    glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    setClipPlane(p.clipPlane);
    const glm::vec4 c = ofGetCurrentColor();
    glUniform4f(p.color, c.r, c.g, c.b, c.a);
    return true;
}
}  // namespace

ofShadowSettings& ofAllShadowSettings() { return state().shadows; }

glm::vec3 ofLightData::direction() const { return orientation * glm::vec3(0, 0, -1); }

ofShadowMap::~ofShadowMap() { release(); }

void ofShadowMap::release() {
    // A map kept past its window has no context to delete in.
    if (context == SDL_GL_GetCurrentContext()) {
        if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
        if (texture) glDeleteTextures(1, &texture);
    }
    texture = framebuffer = 0;
    width = height = 0;
    rendered = false;
    context = nullptr;
}

void ofShadowMap::prepare(bool asCube, int w, int h) {
    const SDL_GLContext current = SDL_GL_GetCurrentContext();
    if (texture && cube == asCube && width == w && height == h && context == current) return;
    release();
    cube = asCube;
    width = w;
    height = h;
    context = current;
    glCreateTextures(cube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D, 1, &texture);
    glTextureStorage2D(texture, 1, GL_DEPTH_COMPONENT24, w, h);
    glTextureParameteri(texture, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTextureParameteri(texture, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTextureParameteri(texture, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTextureParameteri(texture, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTextureParameteri(texture, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    glCreateFramebuffers(1, &framebuffer);
    glNamedFramebufferDrawBuffer(framebuffer, GL_NONE);
    glNamedFramebufferReadBuffer(framebuffer, GL_NONE);
}

void ofRegisterLight(ofLightData* light) { state().lights.push_back(light); }
const std::vector<ofLightData*>& ofRegisteredLights() { return state().lights; }

void ofUnregisterLight(ofLightData* light) {
    auto& lights = state().lights;
    lights.erase(std::remove(lights.begin(), lights.end(), light), lights.end());
    if (state().depthLight == light) state().depthLight = nullptr;
}

void ofSetCurrentMaterial(const ofMaterialValues* material) {
    state().lit = material != nullptr;
    if (material) state().material = *material;
}

bool ofCastsShadow(const ofLightData& light) { return light.enabled && state().shadows.enabled; }

int ofShadowDepthPassCount(const ofLightData& light) { return light.spot ? 1 : cubeFaces; }

glm::mat4 ofShadowViewProjection(const ofLightData& light, int pass) {
    const float nearClip = light.shadow.nearClip;
    const float farClip = light.shadow.farClip;
    if (light.spot) {
        const float fov = std::min(2 * light.spotCutoffDegrees, widestSpotViewDegrees);
        const glm::vec3 up = light.orientation * glm::vec3(0, 1, 0);
        return glm::perspective(glm::radians(fov), 1.f, nearClip, farClip) *
               glm::lookAt(light.position, light.position + light.direction(), up);
    }
    const CubeFace& face = cubeFaceViews[std::clamp(pass, 0, cubeFaces - 1)];
    return glm::perspective(glm::radians(90.f), 1.f, nearClip, farClip) *
           glm::lookAt(light.position, light.position + face.forward, face.up);
}

namespace {
// A cube map's faces are square.
glm::ivec2 mapSize(const ofLightData& light) {
    const ofShadowSettings& settings = state().shadows;
    return {settings.width, light.spot ? settings.height : settings.width};
}
}  // namespace

ofShadowMapArea ofShadowMapAreaFor(const ofLightData& light, int pass, const glm::vec3& boxMin, const glm::vec3& boxMax) {
    const glm::ivec2 size = mapSize(light);
    return ofShadowMapAreaOf(ofShadowViewProjection(light, pass), size.x, size.y, boxMin, boxMax);
}

void ofBeginDepthPass(ofLightData& light, int pass, const ofShadowMapArea* area) {
    if (pass < 0 || pass >= ofShadowDepthPassCount(light)) return;
    LightingState& s = state();
    ofShadowMap& map = light.map;
    const glm::ivec2 size = mapSize(light);
    map.prepare(!light.spot, size.x, size.y);

    SavedDepthPassState& saved = s.saved;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &saved.framebuffer);
    glGetIntegerv(GL_VIEWPORT, saved.viewport);
    saved.depthTest = glIsEnabled(GL_DEPTH_TEST);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &saved.depthWrites);
    saved.scissorTest = glIsEnabled(GL_SCISSOR_TEST);
    glGetIntegerv(GL_SCISSOR_BOX, saved.scissor);

    if (map.cube)
        glNamedFramebufferTextureLayer(map.framebuffer, GL_DEPTH_ATTACHMENT, map.texture, 0, pass);
    else
        glNamedFramebufferTexture(map.framebuffer, GL_DEPTH_ATTACHMENT, map.texture, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, map.framebuffer);
    glViewport(0, 0, map.width, map.height);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    if (area) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(area->x, area->y, area->width, area->height);
    }
    glClear(GL_DEPTH_BUFFER_BIT);

    const glm::mat4 viewProjection = ofShadowViewProjection(light, pass);
    if (!map.cube) map.viewProjection = viewProjection;
    s.depthLight = &light;
    s.depthViewProjection = viewProjection;
}

void ofEndDepthPass(ofLightData& light, int pass) {
    if (pass < 0 || pass >= ofShadowDepthPassCount(light)) return;
    LightingState& s = state();
    s.depthLight = nullptr;
    light.map.rendered = true;
    const SavedDepthPassState& saved = s.saved;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(saved.framebuffer));
    glViewport(saved.viewport[0], saved.viewport[1], saved.viewport[2], saved.viewport[3]);
    if (!saved.depthTest) glDisable(GL_DEPTH_TEST);
    glDepthMask(saved.depthWrites);
    if (!saved.scissorTest) glDisable(GL_SCISSOR_TEST);
    glScissor(saved.scissor[0], saved.scissor[1], saved.scissor[2], saved.scissor[3]);
}

void ofSetMeshClipPlane(const glm::vec4& plane) { state().clipPlane = plane; }

void ofLimitLitVaryings(int components) {
    LightingState& s = state();
    s.litVaryingLimit = components;
    if (s.programs.context == SDL_GL_GetCurrentContext())
        for (const LitProgram& lit : s.programs.lit) glDeleteProgram(lit.id);
    s.programs.lit.clear();
}

bool ofBindMeshProgram(bool hasNormals) {
    Programs& p = programs();
    const ofViewState view = ofGetViewState();
    if (!hasNormals) glVertexAttrib3f(1, 0, 0, 0);
    if (state().depthLight) return bindDepthProgram(p.depth, view);
    if (state().lit) return bindLitProgram(p, view);
    return bindPlainProgram(p.plain, view);
}

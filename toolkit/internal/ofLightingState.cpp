/*
 * Picks, binds and feeds the GL program for each mesh draw, and runs the depth passes that fill
 * the lights' shadow maps. Setters such as ofSetCurrentMaterial and ofSetMeshClipPlane only write
 * to one shared LightingState; ofBindMeshProgram later reads it and sets the uniforms. Between
 * ofBeginDepthPass and ofEndDepthPass meshes go into a light's map, and once a pass has ended, lit
 * draws can sample that map. Programs and samplers are built on first use in a GL context, and lit
 * programs are then cached by their set of lights.
 */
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

// Texture units of the shadow maps, clear of the units the 2D drawing uses: one for each light
// slot and kind, since GL refuses a program whose samplers of two types share a unit.
constexpr GLint firstShadowMapUnit = 8;
// Cube maps take units 8 to 11 and 2D maps 12 to 15: slot 2 is unit 10 for a point light and 8 + 4
// + 2 = 14 for a spot light.
GLint shadowMapUnit(bool cube, int slot) { return firstShadowMapUnit + (cube ? 0 : ofMaxLitLights) + slot; }

constexpr int cubeFaces = 6;
// The widest cone a spot light's depth map covers.
constexpr float widestSpotViewDegrees = 170;

// Where each cube-map face looks and which way is up on it, in GL's face order.
struct CubeFace {
    glm::vec3 forward, up;
};
// Indexed by the pass number, which ofBeginDepthPass also uses as the layer to attach, so the
// order here must stay GL's: +x, -x, +y, -y, +z, -z.
const CubeFace cubeFaceViews[cubeFaces] = {
    {{1, 0, 0}, {0, -1, 0}},  {{-1, 0, 0}, {0, -1, 0}}, {{0, 1, 0}, {0, 0, 1}},
    {{0, -1, 0}, {0, 0, -1}}, {{0, 0, 1}, {0, -1, 0}},  {{0, 0, -1}, {0, -1, 0}},
};

GLint at(GLuint program, const char* name) { return glGetUniformLocation(program, name); }

// Locations of the mesh vertex stage's uniforms in a program.
struct MeshLocations {
    // GL ignores a write to location -1, so a uniform that the linker dropped needs no test before
    // it is set.
    GLint model = -1, normalMatrix = -1, viewProjection = -1, clipPlane = -1;
};

MeshLocations meshLocations(GLuint program) {
    return {at(program, ofMeshUniformName(ofMeshUniform::model)), at(program, ofMeshUniformName(ofMeshUniform::normalMatrix)),
            at(program, ofMeshUniformName(ofMeshUniform::viewProjection)),
            at(program, ofMeshUniformName(ofMeshUniform::clipPlane))};
}

struct PlainProgram {
    GLuint id = 0;
    MeshLocations mesh;
    GLint color = -1;
};

// The lit program for one set of lights (see litKey), built for one limit of its varyings.
struct LitProgram {
    uint32_t key = 0;
    int varyingComponents = 0;
    GLuint id = 0;
    MeshLocations mesh;
    // Each uniform's location for each light slot; a single value's in every slot.
    GLint locations[ofLitUniformCount][ofMaxLitLights];

    GLint at(ofLitUniform uniform, int light = 0) const { return locations[static_cast<int>(uniform)][light]; }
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
    ofGLContext context = nullptr;
    PlainProgram plain;
    std::vector<LitProgram> lit;  // one per set of lights and varying limit met so far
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
    // Borrowed, and non-null only during a depth pass; ofBindMeshProgram takes it as the sign to
    // use the depth program.
    const ofLightData* depthLight = nullptr;
    glm::mat4 depthViewProjection{1.f};
    SavedDepthPassState saved;
    Programs programs;
    int litVaryingLimit = -1;  // ofLimitLitVaryings; negative: the driver's alone
};

LightingState& state() {
    // Built on the first call, so a light created during another file's static initialisation can
    // already register.
    static LightingState s;
    return s;
}

// A sampler that compares the reference depth with the map's: 1 where the reference is
// nearer or level, 0 behind.
GLuint makeShadowSampler(GLint filter) {
    // While bound to a unit, a sampler overrides the texture's own filter and compare settings.
    // Switching between hard and filtered shadows therefore needs no change to the maps, which are
    // made with plain GL_NEAREST.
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
    // Forgets the old names, the cached lit programs included, without deleting them: in the new
    // context the same numbers may belong to other objects. The context is noted before anything
    // is built, so a program that fails keeps id 0 and is not tried again until the context
    // changes.
    p = Programs{};
    p.context = ofGetCurrentGLContext();

    PlainProgram& plain = p.plain;
    plain.id = ofBuildProgram(ofMeshVertexSource().c_str(), ofPlainFragmentSource, meshProgramOwner);
    plain.mesh = meshLocations(plain.id);
    plain.color = at(plain.id, "globalColor");

    GLint outputs = 0, inputs = 0;
    glGetIntegerv(GL_MAX_VERTEX_OUTPUT_COMPONENTS, &outputs);
    glGetIntegerv(GL_MAX_FRAGMENT_INPUT_COMPONENTS, &inputs);
    // A varying counts against both stages, so the smaller limit holds: 64 outputs and 128 inputs
    // leave 64.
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
    // The count, at most 4, fits in the low three bits, and light i starts at bit 3 + 2i. A
    // shadowed point light followed by an unshadowed spot light gives 2 + (2 << 3) + (1 << 5) =
    // 50; in the other order it is 2 + (1 << 3) + (2 << 5) = 74. Order has to count, because each
    // slot's shading is fixed when the program is built.
    uint32_t key = static_cast<uint32_t>(lights.count);
    for (int i = 0; i < lights.count; ++i) {
        const ofLitLight& k = lights.kinds[i];
        key |= static_cast<uint32_t>((k.spot ? 1 : 0) | (k.shadowed ? 2 : 0)) << (3 + 2 * i);
    }
    return key;
}

LitProgram buildLitProgram(const LitLights& lights, int varyingComponents) {
    LitProgram lit{};
    lit.key = litKey(lights);
    lit.varyingComponents = varyingComponents;
    const ofLitProgramSource source = ofLitProgramSourceFor(lights.kinds, lights.count, varyingComponents);
    lit.id = ofBuildProgram(source.vertex.c_str(), source.fragment.c_str(), meshProgramOwner);
    const GLuint l = lit.id;
    // The failed entry still carries its key and limit. litProgramFor stores it, so later draws
    // with these lights find id 0 at once instead of compiling again.
    if (!l) return lit;
    lit.mesh = meshLocations(l);
    for (int u = 0; u < ofLitUniformCount; ++u)
        for (int i = 0; i < ofMaxLitLights; ++i)
            lit.locations[u][i] = at(l, ofLitUniformName(static_cast<ofLitUniform>(u), i).c_str());
    // Also the slots this set leaves empty: a driver may count their samplers as active.
    for (int i = 0; i < ofMaxLitLights; ++i) {
        // A sampler's unit is stored in the program, so setting it once here serves every later
        // bind, and glProgramUniform1i leaves the program in use alone. Left at the default unit
        // 0, cube and 2D samplers would collide.
        glProgramUniform1i(l, lit.at(ofLitUniform::pointShadowMap, i), shadowMapUnit(true, i));
        glProgramUniform1i(l, lit.at(ofLitUniform::spotShadowMap, i), shadowMapUnit(false, i));
    }
    return lit;
}

// The way to reach the programs for a draw: it compares contexts on each call, so the context to
// draw in must already be current.
Programs& programs() {
    Programs& p = state().programs;
    if (p.context != ofGetCurrentGLContext()) buildPrograms(p);
    return p;
}

// Keeps normals perpendicular to surfaces under uneven scaling. With a scale of (2, 1, 1), the
// tangent (1, -1, 0) becomes (2, -1, 0) and its normal (1, 1, 0) becomes (0.5, 1, 0), whose dot
// product is still 0. The model's 3 x 3 part must be invertible, and lengths are not kept.
glm::mat3 normalMatrixOf(const glm::mat4& model) { return glm::transpose(glm::inverse(glm::mat3(model))); }

// glUniform calls write to the program in use, so this and the setters below must come after
// glUseProgram.
void setModel(GLint model, GLint normalMatrix, const glm::mat4& m) {
    const glm::mat3 n = normalMatrixOf(m);
    glUniformMatrix4fv(model, 1, GL_FALSE, glm::value_ptr(m));
    glUniformMatrix3fv(normalMatrix, 1, GL_FALSE, glm::value_ptr(n));
}

void setColor(GLint location, const ofFloatColor& c) { glUniform4f(location, c.r, c.g, c.b, c.a); }

void setClipPlane(GLint location) { glUniform4fv(location, 1, glm::value_ptr(state().clipPlane)); }

void setMesh(const MeshLocations& mesh, const ofViewState& view) {
    setModel(mesh.model, mesh.normalMatrix, view.model);
    const glm::mat4 viewProjection = view.projection * view.view;
    glUniformMatrix4fv(mesh.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    setClipPlane(mesh.clipPlane);
}

// Needs a depth pass in progress, since depthLight is read without a test; ofBindMeshProgram
// checks it first. Of the current view only the model matrix is used: the light's own view and
// projection replace the camera's.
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

// A light whose kind has changed since its last pass still holds the old sort of map, so it counts
// as unshadowed until a new pass remakes it. A map that is not rendered again stays in use with
// its old contents.
bool hasShadowMap(const ofLightData& light) {
    const ofShadowMap& map = light.map;
    return state().shadows.enabled && map.rendered && map.context == ofGetCurrentGLContext() &&
           map.cube == !light.spot;
}

// Slots follow registration order among the enabled lights, and those past the fourth are left
// out. With five lights registered and the second disabled, slots 0 to 3 hold the first, third,
// fourth and fifth.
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

// The returned reference points into p.lit, and a later call that adds a program can move the
// entries, so use it before asking for another.
const LitProgram& litProgramFor(Programs& p, const LitLights& lights) {
    const uint32_t key = litKey(lights);
    const int limit = state().litVaryingLimit;
    // With a driver limit of 64, a set limit of 10 gives 10, while 200 or any negative value gives
    // 64. The result is part of the cache look-up, so changing the limit picks or builds another
    // program.
    const int components = limit < 0 ? p.maxVaryingComponents : std::min(limit, p.maxVaryingComponents);
    for (const LitProgram& lit : p.lit)
        if (lit.key == key && lit.varyingComponents == components) return lit;
    p.lit.push_back(buildLitProgram(lights, components));
    return p.lit.back();
}

bool bindLitProgram(Programs& programs, const ofViewState& view) {
    const LightingState& s = state();
    const ofMaterialValues& m = s.material;
    const LitLights lights = enabledLights();
    const LitProgram& p = litProgramFor(programs, lights);
    if (!p.id) return false;
    glUseProgram(p.id);
    setMesh(p.mesh, view);
    // The inverse view maps camera space to world space, so its last column is the camera's
    // position: a view that translates by (0, 0, -5) gives the eye (0, 0, 5).
    const glm::vec3 eye = glm::inverse(view.view)[3];
    glUniform3fv(p.at(ofLitUniform::eyePosition), 1, glm::value_ptr(eye));
    setColor(p.at(ofLitUniform::materialAmbient), m.ambient);
    setColor(p.at(ofLitUniform::materialDiffuse), m.diffuse);
    setColor(p.at(ofLitUniform::materialSpecular), m.specular);
    glUniform1f(p.at(ofLitUniform::materialShininess), m.shininess);

    for (int i = 0; i < lights.count; ++i) {
        const ofLightData& light = *lights.data[i];
        glUniform3fv(p.at(ofLitUniform::lightPosition, i), 1, glm::value_ptr(light.position));
        glUniform3fv(p.at(ofLitUniform::lightDirection, i), 1, glm::value_ptr(light.direction()));
        glUniform1f(p.at(ofLitUniform::spotCosCutoff, i), std::cos(glm::radians(light.spotCutoffDegrees)));
        glUniform1f(p.at(ofLitUniform::spotConcentration, i), light.spotConcentration);
        setColor(p.at(ofLitUniform::lightAmbient, i), light.ambient);
        setColor(p.at(ofLitUniform::lightDiffuse, i), light.diffuse);
        setColor(p.at(ofLitUniform::lightSpecular, i), light.specular);
        // This light's slot was generated without a shadow look-up, so its shadow uniforms and
        // texture units can keep whatever they held.
        if (!lights.kinds[i].shadowed) continue;
        const ofShadowMap& map = light.map;
        glUniform1f(p.at(ofLitUniform::shadowStrength, i), light.shadow.strength);
        glUniform1f(p.at(ofLitUniform::shadowFar, i), light.shadow.farClip);
        glUniform1f(p.at(ofLitUniform::shadowBias, i), s.shadows.bias);
        // Meaningful for a spot light only: ofBeginDepthPass does not record a matrix for a cube
        // map.
        glUniformMatrix4fv(p.at(ofLitUniform::shadowMatrix, i), 1, GL_FALSE, glm::value_ptr(map.viewProjection));
        const GLuint unit = static_cast<GLuint>(shadowMapUnit(map.cube, i));
        // Texture and sampler both stay bound after the draw. A sampler left here would also
        // govern any other texture put on this unit, which is why the shadow maps have units of
        // their own.
        glBindTextureUnit(unit, map.texture);
        // Hard shadows compare one texel; filtered ones blend the comparisons of 2 x 2.
        glBindSampler(unit, s.shadows.filtered ? programs.filteredShadows : programs.hardShadows);
    }
    return true;
}

bool bindPlainProgram(const PlainProgram& p, const ofViewState& view) {
    if (!p.id) return false;
    glUseProgram(p.id);
    setMesh(p.mesh, view);
    const glm::vec4 c = ofGetCurrentColor();
    glUniform4f(p.color, c.r, c.g, c.b, c.a);
    return true;
}
}  // namespace

ofShadowSettings& ofAllShadowSettings() { return state().shadows; }

glm::vec3 ofLightData::direction() const { return orientation * glm::vec3(0, 0, -1); }

ofShadowMap::~ofShadowMap() { release(); }

// Resets every field but the kind and the matrix, even when nothing could be deleted, so a second
// call finds names of 0 and deletes nothing.
void ofShadowMap::release() {
    // A map kept past its window has no context to delete in.
    if (context == ofGetCurrentGLContext()) {
        if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
        if (texture) glDeleteTextures(1, &texture);
    }
    texture = framebuffer = 0;
    width = height = 0;
    rendered = false;
    context = nullptr;
}

void ofShadowMap::prepare(bool asCube, int w, int h) {
    const ofGLContext current = ofGetCurrentGLContext();
    // A map that still fits is kept with its contents and its rendered flag, which lets a pass
    // limited to an area redraw just that part. Otherwise release() clears the flag, and lit draws
    // ignore the new map until a pass has ended.
    if (texture && cube == asCube && width == w && height == h && context == current) return;
    release();
    cube = asCube;
    width = w;
    height = h;
    context = current;
    glCreateTextures(cube ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D, 1, &texture);
    // This storage is immutable, so a new size needs a new texture. For a cube map the one call
    // allocates all six faces.
    glTextureStorage2D(texture, 1, GL_DEPTH_COMPONENT24, w, h);
    glTextureParameteri(texture, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTextureParameteri(texture, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTextureParameteri(texture, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTextureParameteri(texture, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTextureParameteri(texture, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
    glCreateFramebuffers(1, &framebuffer);
    // The framebuffer holds depth alone, so it has no colour buffer to draw to or read from.
    // ofBeginDepthPass attaches the texture, since a cube map needs a different face for each
    // pass.
    glNamedFramebufferDrawBuffer(framebuffer, GL_NONE);
    glNamedFramebufferReadBuffer(framebuffer, GL_NONE);
}

// Stores the pointer without owning it, so the light must be unregistered before it is destroyed.
// Registering it twice would give it two slots.
void ofRegisterLight(ofLightData* light) { state().lights.push_back(light); }
const std::vector<ofLightData*>& ofRegisteredLights() { return state().lights; }

void ofUnregisterLight(ofLightData* light) {
    auto& lights = state().lights;
    // Removes every copy of the pointer and keeps the others in order, so the remaining lights
    // keep their relative slots. An unknown light changes nothing.
    lights.erase(std::remove(lights.begin(), lights.end(), light), lights.end());
    // Otherwise the next mesh draw would read the departed light through this pointer.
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
        // The cut-off is measured from the axis, so the view is twice as wide: 45 degrees gives
        // 90, while 88 would give 176 and is held at 170. A perspective projection breaks down as
        // its angle nears 180.
        const float fov = std::min(2 * light.spotCutoffDegrees, widestSpotViewDegrees);
        // Turning the up vector with the light keeps it at right angles to the direction. A fixed
        // world up would make lookAt fail for a light pointing straight up or down.
        const glm::vec3 up = light.orientation * glm::vec3(0, 1, 0);
        return glm::perspective(glm::radians(fov), 1.f, nearClip, farClip) *
               glm::lookAt(light.position, light.position + light.direction(), up);
    }
    // Callers may pass any number here, so it is held inside the table: pass 7 reads face 5. Six
    // square views of 90 degrees meet edge to edge and cover all directions.
    const CubeFace& face = cubeFaceViews[std::clamp(pass, 0, cubeFaces - 1)];
    return glm::perspective(glm::radians(90.f), 1.f, nearClip, farClip) *
           glm::lookAt(light.position, light.position + face.forward, face.up);
}

namespace {
// A cube map's faces are square.
glm::ivec2 mapSize(const ofLightData& light) {
    const ofShadowSettings& settings = state().shadows;
    // Settings of 1024 x 512 give a spot light 1024 x 512 and a point light 1024 x 1024.
    return {settings.width, light.spot ? settings.height : settings.width};
}
}  // namespace

ofShadowMapArea ofShadowMapAreaFor(const ofLightData& light, int pass, const glm::vec3& boxMin, const glm::vec3& boxMax) {
    // Uses the same size and matrix as ofBeginDepthPass, so the area fits the map as long as
    // neither the light nor the settings change in between.
    const glm::ivec2 size = mapSize(light);
    return ofShadowMapAreaOf(ofShadowViewProjection(light, pass), size.x, size.y, boxMin, boxMax);
}

void ofBeginDepthPass(ofLightData& light, int pass, const ofShadowMapArea* area) {
    if (pass < 0 || pass >= ofShadowDepthPassCount(light)) return;
    LightingState& s = state();
    ofShadowMap& map = light.map;
    const glm::ivec2 size = mapSize(light);
    map.prepare(!light.spot, size.x, size.y);

    // There is one record for all lights, so each begin needs its end before the next begin. A
    // nested pass would overwrite the caller's state with that of the outer pass.
    SavedDepthPassState& saved = s.saved;
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &saved.framebuffer);
    glGetIntegerv(GL_VIEWPORT, saved.viewport);
    saved.depthTest = glIsEnabled(GL_DEPTH_TEST);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &saved.depthWrites);
    saved.scissorTest = glIsEnabled(GL_SCISSOR_TEST);
    glGetIntegerv(GL_SCISSOR_BOX, saved.scissor);

    // Attaches a single face, so the clear and the draws of this pass leave the other five as they
    // are.
    if (map.cube)
        glNamedFramebufferTextureLayer(map.framebuffer, GL_DEPTH_ATTACHMENT, map.texture, 0, pass);
    else
        glNamedFramebufferTexture(map.framebuffer, GL_DEPTH_ATTACHMENT, map.texture, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, map.framebuffer);
    // The viewport spans the full map even when an area is given. The scissor box does the
    // cutting, so each point still lands on the texel that a look-up will read.
    glViewport(0, 0, map.width, map.height);
    glEnable(GL_DEPTH_TEST);
    // Has to precede glClear, which obeys the depth mask: with writes off, the old depths would
    // survive the clear. The scissor box limits the clear in the same way, so it too is set first.
    glDepthMask(GL_TRUE);
    if (area) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(area->x, area->y, area->width, area->height);
    }
    glClear(GL_DEPTH_BUFFER_BIT);

    const glm::mat4 viewProjection = ofShadowViewProjection(light, pass);
    // Kept for the lit program's look-ups, which come after the pass has ended. The six faces of a
    // cube map each have their own matrix, which this one field could not hold.
    if (!map.cube) map.viewProjection = viewProjection;
    s.depthLight = &light;
    s.depthViewProjection = viewProjection;
}

void ofEndDepthPass(ofLightData& light, int pass) {
    if (pass < 0 || pass >= ofShadowDepthPassCount(light)) return;
    LightingState& s = state();
    s.depthLight = nullptr;
    // Already set after the first of a point light's six passes, so run the others before drawing
    // lit meshes.
    light.map.rendered = true;
    const SavedDepthPassState& saved = s.saved;
    // Only the draw binding was changed, so the read framebuffer needs no restoring. The program
    // in use is not put back either: each mesh draw binds its own.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(saved.framebuffer));
    glViewport(saved.viewport[0], saved.viewport[1], saved.viewport[2], saved.viewport[3]);
    // ofBeginDepthPass only ever turns these tests on, so turning off the ones found off is
    // enough.
    if (!saved.depthTest) glDisable(GL_DEPTH_TEST);
    glDepthMask(saved.depthWrites);
    if (!saved.scissorTest) glDisable(GL_SCISSOR_TEST);
    glScissor(saved.scissor[0], saved.scissor[1], saved.scissor[2], saved.scissor[3]);
}

void ofSetMeshClipPlane(const glm::vec4& plane) { state().clipPlane = plane; }

void ofLimitLitVaryings(int components) { state().litVaryingLimit = components; }

bool ofBindMeshProgram(bool hasNormals) {
    Programs& p = programs();
    const ofViewState view = ofGetViewState();
    // With no array on attribute 1, GL gives every vertex the attribute's current value. Setting
    // it to zero keeps a value left by earlier code from being taken for a normal.
    if (!hasNormals) glVertexAttrib3f(1, 0, 0, 0);
    // Comes before the material test, so a mesh drawn during a depth pass goes into the map even
    // while a material is in use.
    if (state().depthLight) return bindDepthProgram(p.depth, view);
    if (state().lit) return bindLitProgram(p, view);
    return bindPlainProgram(p.plain, view);
}

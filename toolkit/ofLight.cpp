#include "ofLight.h"
#include "ofDrawingState.h"
#include "internal/ofLightingState.h"
#include "ofMaterial.h"
#include "ofMesh.h"
#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

struct ofLight::Impl {
    ofLightData data;
    ofShadow shadow;
    // GL state a depth pass changes and puts back.
    GLint previousFramebuffer = 0;
    GLint previousViewport[4] = {0, 0, 0, 0};
    GLboolean previousDepthTest = GL_FALSE;
    GLboolean previousDepthWrites = GL_TRUE;
};

namespace {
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
}  // namespace

void ofShadow::setNearClip(float nearClip) { nearClip_ = nearClip; }
void ofShadow::setFarClip(float farClip) { farClip_ = farClip; }
void ofShadow::setStrength(float strength) { strength_ = strength; }
float ofShadow::getNearClip() const { return nearClip_; }
float ofShadow::getFarClip() const { return farClip_; }
float ofShadow::getStrength() const { return strength_; }

void ofShadow::enableAllShadows() { ofAllShadowSettings().enabled = true; }
void ofShadow::setAllShadowBias(float bias) { ofAllShadowSettings().bias = bias; }
void ofShadow::setAllShadowNormalBias(float normalBias) { ofAllShadowSettings().normalBias = normalBias; }
void ofShadow::setAllShadowDepthResolutions(int width, int height) {
    ofAllShadowSettings().width = std::max(1, width);
    ofAllShadowSettings().height = std::max(1, height);
}
void ofShadow::setAllShadowTypes(ofShadowType type) { ofAllShadowSettings().type = type; }

void ofPrepareLighting() {
    // Programs, depth maps and the driver's own work are made at a program's first draw in a
    // given GL state (Mesa's software renderer compiles to machine code then). A probe of no
    // area, which covers no pixel, goes through every depth pass and is drawn lit with the
    // depth test on, as in a lit frame that renders its shadows first.
    ofMesh probe;
    for (int i = 0; i < 3; ++i) {
        probe.addVertex(glm::vec3(0.f));
        probe.addNormal(glm::vec3(0, 1, 0));
    }
    const std::vector<ofLightData*>& lights = ofRegisteredLights();
    std::vector<bool> hadShadow;
    for (const ofLightData* data : lights) hadShadow.push_back(data->map.rendered);
    for (ofLightData* data : lights) {
        ofLight& light = *data->owner;
        if (!light.shouldRenderShadowDepthPass()) continue;
        for (int pass = 0; pass < light.getNumShadowDepthPasses(); ++pass) {
            light.beginShadowDepthPass(pass);
            probe.draw();
            light.endShadowDepthPass(pass);
        }
    }
    const GLboolean depthTest = glIsEnabled(GL_DEPTH_TEST);
    glEnable(GL_DEPTH_TEST);
    ofMaterial material;
    material.begin();
    probe.draw();
    material.end();
    if (!depthTest) glDisable(GL_DEPTH_TEST);
    // A light casts no shadow before its own first depth pass.
    for (size_t i = 0; i < lights.size(); ++i) lights[i]->map.rendered = hadShadow[i];
}

ofLight::ofLight() : impl_(new Impl) {
    impl_->data.shadow = &impl_->shadow;
    impl_->data.owner = this;
    ofRegisterLight(&impl_->data);
}

ofLight::~ofLight() {
    ofUnregisterLight(&impl_->data);
    delete impl_;
}

void ofLight::enable() { impl_->data.enabled = true; }
void ofLight::disable() { impl_->data.enabled = false; }
bool ofLight::getIsEnabled() const { return impl_->data.enabled; }

void ofLight::setPointLight() { impl_->data.spot = false; }

void ofLight::setSpotlight(float cutoffDegrees, float concentration) {
    impl_->data.spot = true;
    impl_->data.spotCutoffDegrees = cutoffDegrees;
    impl_->data.spotConcentration = concentration;
}

bool ofLight::getIsPointLight() const { return !impl_->data.spot; }
bool ofLight::getIsSpotlight() const { return impl_->data.spot; }

void ofLight::setPosition(float x, float y, float z) { impl_->data.position = glm::vec3(x, y, z); }
void ofLight::setPosition(const glm::vec3& p) { impl_->data.position = p; }
glm::vec3 ofLight::getPosition() const { return impl_->data.position; }

void ofLight::setOrientation(const glm::vec3& eulerDegrees) {
    impl_->data.orientation = glm::quat(glm::radians(eulerDegrees));
}
glm::quat ofLight::getOrientationQuat() const { return impl_->data.orientation; }

void ofLight::setAmbientColor(const ofFloatColor& c) { impl_->data.ambient = c; }
void ofLight::setDiffuseColor(const ofFloatColor& c) { impl_->data.diffuse = c; }
void ofLight::setSpecularColor(const ofFloatColor& c) { impl_->data.specular = c; }
ofFloatColor ofLight::getAmbientColor() const { return impl_->data.ambient; }
ofFloatColor ofLight::getDiffuseColor() const { return impl_->data.diffuse; }
ofFloatColor ofLight::getSpecularColor() const { return impl_->data.specular; }

ofShadow& ofLight::getShadow() { return impl_->shadow; }

bool ofLight::shouldRenderShadowDepthPass() const { return impl_->data.enabled && ofAllShadowSettings().enabled; }

int ofLight::getNumShadowDepthPasses() const { return impl_->data.spot ? 1 : cubeFaces; }

glm::mat4 ofLight::getShadowViewProjection(int pass) const {
    const ofLightData& d = impl_->data;
    const float nearClip = impl_->shadow.getNearClip();
    const float farClip = impl_->shadow.getFarClip();
    if (d.spot) {
        const float fov = std::min(2 * d.spotCutoffDegrees, widestSpotViewDegrees);
        const glm::vec3 up = d.orientation * glm::vec3(0, 1, 0);
        return glm::perspective(glm::radians(fov), 1.f, nearClip, farClip) *
               glm::lookAt(d.position, d.position + d.direction(), up);
    }
    const CubeFace& face = cubeFaceViews[std::clamp(pass, 0, cubeFaces - 1)];
    return glm::perspective(glm::radians(90.f), 1.f, nearClip, farClip) *
           glm::lookAt(d.position, d.position + face.forward, face.up);
}

void ofLight::beginShadowDepthPass(int pass) {
    if (pass < 0 || pass >= getNumShadowDepthPasses()) return;
    Impl& m = *impl_;
    const ofShadowSettings& settings = ofAllShadowSettings();
    ofShadowMap& map = m.data.map;
    // A cube map's faces are square.
    const int width = settings.width;
    const int height = m.data.spot ? settings.height : settings.width;
    map.prepare(!m.data.spot, width, height);

    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &m.previousFramebuffer);
    glGetIntegerv(GL_VIEWPORT, m.previousViewport);
    m.previousDepthTest = glIsEnabled(GL_DEPTH_TEST);
    glGetBooleanv(GL_DEPTH_WRITEMASK, &m.previousDepthWrites);

    if (map.cube)
        glNamedFramebufferTextureLayer(map.framebuffer, GL_DEPTH_ATTACHMENT, map.texture, 0, pass);
    else
        glNamedFramebufferTexture(map.framebuffer, GL_DEPTH_ATTACHMENT, map.texture, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, map.framebuffer);
    glViewport(0, 0, map.width, map.height);
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);

    const glm::mat4 viewProjection = getShadowViewProjection(pass);
    if (!map.cube) map.viewProjection = viewProjection;
    ofBeginDepthPass(&m.data, viewProjection);
}

void ofLight::endShadowDepthPass(int pass) {
    if (pass < 0 || pass >= getNumShadowDepthPasses()) return;
    Impl& m = *impl_;
    ofEndDepthPass();
    m.data.map.rendered = true;
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, static_cast<GLuint>(m.previousFramebuffer));
    glViewport(m.previousViewport[0], m.previousViewport[1], m.previousViewport[2], m.previousViewport[3]);
    if (!m.previousDepthTest) glDisable(GL_DEPTH_TEST);
    glDepthMask(m.previousDepthWrites);
}

/*
 * Holds the values of lights and their shadows and passes the work on to the lighting state. Each
 * ofLight owns an Impl whose data is registered for the light's lifetime, so the setters here
 * change what the shared code reads through that pointer. ofShadow edits the same data, while its
 * static setters change settings shared by all lights. Depth passes, map areas and projections are
 * forwarded with the light's data.
 */
#include "ofLight.h"
#include "internal/ofLightingState.h"
#include "ofMaterial.h"
#include "ofMesh.h"
#include <algorithm>
#include <vector>

// `data` has to be declared before `shadow`: members are initialised in declaration order, and
// `shadow` keeps a pointer into `data`. An Impl must therefore stay at its address, which the heap
// allocation and the non-copyable ofLight ensure.
struct ofLight::Impl {
    ofLightData data;
    ofShadow shadow{data.shadow};
};

void ofShadow::setNearClip(float nearClip) { values_->nearClip = nearClip; }
void ofShadow::setFarClip(float farClip) { values_->farClip = farClip; }
void ofShadow::setStrength(float strength) { values_->strength = strength; }
float ofShadow::getNearClip() const { return values_->nearClip; }
float ofShadow::getFarClip() const { return values_->farClip; }
float ofShadow::getStrength() const { return values_->strength; }

void ofShadow::enableAllShadows() { ofAllShadowSettings().enabled = true; }
void ofShadow::setAllShadowBias(float bias) { ofAllShadowSettings().bias = bias; }
void ofShadow::setAllShadowNormalBias(float normalBias) { ofAllShadowSettings().normalBias = normalBias; }
// Sizes below 1 are raised to 1, so 0 x 512 becomes 1 x 512.
void ofShadow::setAllShadowDepthResolutions(int width, int height) {
    ofAllShadowSettings().width = std::max(1, width);
    ofAllShadowSettings().height = std::max(1, height);
}
void ofShadow::setAllShadowTypes(ofShadowType type) { ofAllShadowSettings().filtered = type != OF_SHADOW_TYPE_HARD; }

void ofPrepareLighting() {
    // Programs, depth maps and the driver's own work are made at a program's first draw in a
    // given GL state (Mesa's software renderer compiles to machine code then). A probe of no
    // area, which covers no pixel, goes through every depth pass and is drawn lit with the
    // depth test on, as in a lit frame that renders its shadows first.
    ofMesh probe;
    // Three vertices at one point enclose no area; the normal has a length, so the shaders take
    // their path for meshes with normals.
    for (int i = 0; i < 3; ++i) {
        probe.addVertex(glm::vec3(0.f));
        probe.addNormal(glm::vec3(0, 1, 0));
    }
    const std::vector<ofLightData*>& lights = ofRegisteredLights();
    std::vector<bool> hadShadow;
    // The probe passes may mark a map as rendered though they draw no caster. The flags are kept
    // by index and put back at the end, so the light list must not change in between.
    for (const ofLightData* light : lights) hadShadow.push_back(light->map.rendered);
    for (ofLightData* light : lights) {
        if (!ofCastsShadow(*light)) continue;
        for (int pass = 0; pass < ofShadowDepthPassCount(*light); ++pass) {
            ofBeginDepthPass(*light, pass);
            probe.draw();
            ofEndDepthPass(*light, pass);
        }
    }
    // Saved so that the caller's depth test setting survives the probe.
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

ofLight::ofLight() : impl_(new Impl) { ofRegisterLight(&impl_->data); }

ofLight::~ofLight() {
    // Unregistered before the delete, since the registry holds the address of the data inside the
    // Impl.
    ofUnregisterLight(&impl_->data);
    delete impl_;
}

void ofLight::enable() { impl_->data.enabled = true; }
void ofLight::disable() { impl_->data.enabled = false; }
bool ofLight::getIsEnabled() const { return impl_->data.enabled; }

void ofLight::setPointLight() { impl_->data.spot = false; }

// The cut-off is the half-angle of the cone: 45 gives a depth projection 90 degrees wide. A later
// setPointLight() changes only the flag and keeps both values.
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

// glm::quat takes Euler angles in radians, so 90 degrees goes in as about 1.571.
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

bool ofLight::shouldRenderShadowDepthPass() const { return ofCastsShadow(impl_->data); }
int ofLight::getNumShadowDepthPasses() const { return ofShadowDepthPassCount(impl_->data); }
glm::mat4 ofLight::getShadowViewProjection(int pass) const { return ofShadowViewProjection(impl_->data, pass); }
void ofLight::beginShadowDepthPass(int pass) { ofBeginDepthPass(impl_->data, pass); }
void ofLight::beginShadowDepthPass(int pass, const ofShadowMapArea& area) { ofBeginDepthPass(impl_->data, pass, &area); }
ofShadowMapArea ofLight::getShadowMapArea(int pass, const glm::vec3& boxMin, const glm::vec3& boxMax) const {
    return ofShadowMapAreaFor(impl_->data, pass, boxMin, boxMax);
}
void ofLight::endShadowDepthPass(int pass) { ofEndDepthPass(impl_->data, pass); }

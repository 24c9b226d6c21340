// Point and spot lights with shadow maps, and the material shading that uses them.
// Each enabled light lights every mesh drawn inside an ofMaterial. A light's shadow is
// rendered by the application: for each light, if shouldRenderShadowDepthPass(), run
// beginShadowDepthPass(j) / draw the casters / endShadowDepthPass(j) for j below
// getNumShadowDepthPasses(). Where only some receivers matter, getShadowMapArea(j, box)
// tells which part of pass j's map they can read: render just that (an empty area needs no
// pass). A depth pass places geometry with the model transform in force (the current model
// matrix, whatever the view), seen from the light. Before the first depth pass, and with
// shadows off, a light casts no shadow.
#pragma once
#include "ofColor.h"
#include "ofShadowMapArea.h"
#include "ofGL.h"
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

enum ofShadowType { OF_SHADOW_TYPE_HARD = 0, OF_SHADOW_TYPE_PCF_LOW = 1 };

struct ofShadowValues;

// A light's shadow, reached through ofLight::getShadow(); it edits that light's values.
class ofShadow {
public:
    ofShadow(const ofShadow&) = delete;
    ofShadow& operator=(const ofShadow&) = delete;

    void setNearClip(float nearClip);
    void setFarClip(float farClip);
    void setStrength(float strength);
    float getNearClip() const;
    float getFarClip() const;
    float getStrength() const;

    static void enableAllShadows();
    static void setAllShadowBias(float bias);
    static void setAllShadowNormalBias(float normalBias);
    static void setAllShadowDepthResolutions(int width, int height);
    static void setAllShadowTypes(ofShadowType type);

private:
    friend class ofLight;
    explicit ofShadow(ofShadowValues& values) : values_(&values) {}
    ofShadowValues* values_;
};

// Builds, for the current GL context, what the first lit frame would otherwise build on the
// spot: the mesh programs (the lit one for the enabled lights, with shadows if they are on)
// and each enabled light's depth map, and the driver's own work for them; draws no pixel.
// Call once the lights and the shadow settings are made, before the first depth pass: the
// maps it makes are left cleared.
void ofPrepareLighting();

class ofLight {
public:
    ofLight();
    ~ofLight();
    ofLight(const ofLight&) = delete;
    ofLight& operator=(const ofLight&) = delete;

    void enable();
    void disable();
    bool getIsEnabled() const;

    void setPointLight();
    void setSpotlight(float cutoffDegrees = 45, float concentration = 0);
    bool getIsPointLight() const;
    bool getIsSpotlight() const;

    void setPosition(float x, float y, float z);
    void setPosition(const glm::vec3& p);
    glm::vec3 getPosition() const;
    // Euler angles in degrees about x, y and z, turned into a quaternion by glm.
    void setOrientation(const glm::vec3& eulerDegrees);
    glm::quat getOrientationQuat() const;

    void setAmbientColor(const ofFloatColor& c);
    void setDiffuseColor(const ofFloatColor& c);
    void setSpecularColor(const ofFloatColor& c);
    ofFloatColor getAmbientColor() const;
    ofFloatColor getDiffuseColor() const;
    ofFloatColor getSpecularColor() const;

    ofShadow& getShadow();
    bool shouldRenderShadowDepthPass() const;
    int getNumShadowDepthPasses() const;
    void beginShadowDepthPass(int pass);
    // Renders only `area` of the map, the rest keeping what it held.
    void beginShadowDepthPass(int pass, const ofShadowMapArea& area);
    // The part of pass `pass`'s map that shadow look-ups from points inside the world-space box
    // [boxMin, boxMax] can read; empty where they read none of it.
    ofShadowMapArea getShadowMapArea(int pass, const glm::vec3& boxMin, const glm::vec3& boxMax) const;
    void endShadowDepthPass(int pass);
    // The light's view and projection for depth pass `pass`: one cube face of 90 degrees for
    // a point light, twice the cut-off for a spot light, between the shadow's clip planes.
    glm::mat4 getShadowViewProjection(int pass) const;

private:
    struct Impl;
    Impl* impl_;
};

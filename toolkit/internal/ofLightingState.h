// The state that lights, materials and meshes share: every light's data, the settings of all
// shadows, the material in use and the shadow depth pass in progress. ofMesh::draw asks
// ofBindMeshProgram for its program: the depth program during a depth pass, the lit program
// between ofMaterial::begin and end, and the plain colour program otherwise.
// Internal to the layer; programs use ofLight, ofShadow, ofMaterial and ofMesh.
#pragma once
#include "ofColor.h"
#include "ofLight.h"
#include <SDL.h>
#include <epoxy/gl.h>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

class ofMaterial;

// The lit program shades with at most this many enabled lights; later ones are left out.
constexpr int ofMaxLitLights = 4;

struct ofShadowSettings {
    bool enabled = false;
    float bias = 0.5f;        // world units subtracted from a receiver's distance to the light
    float normalBias = 0.f;   // world units the casters move along their normals in a depth pass
    int width = 1024;         // depth-map resolution
    int height = 1024;
    ofShadowType type = OF_SHADOW_TYPE_PCF_LOW;
};
ofShadowSettings& ofAllShadowSettings();

// A light's depth map: a cube map of linear distances for a point light (one face per pass),
// one 2D map for a spot light.
struct ofShadowMap {
    GLuint texture = 0;
    GLuint framebuffer = 0;
    bool cube = false;
    int width = 0;
    int height = 0;
    bool rendered = false;  // a depth pass has filled it since it was made
    SDL_GLContext context = nullptr;
    glm::mat4 viewProjection{1.f};  // of the spot light's pass

    ~ofShadowMap();
    void release();
    // (Re)makes the map when its kind, size or context changed.
    void prepare(bool asCube, int w, int h);
};

struct ofLightData {
    bool enabled = false;
    bool spot = false;
    glm::vec3 position{0.f};
    glm::quat orientation{1, 0, 0, 0};
    float spotCutoffDegrees = 45;
    float spotConcentration = 0;
    ofFloatColor ambient{0, 0, 0, 1};
    ofFloatColor diffuse{1, 1, 1, 1};
    ofFloatColor specular{1, 1, 1, 1};
    const ofShadow* shadow = nullptr;
    ofLight* owner = nullptr;  // the light these data belong to
    ofShadowMap map;

    glm::vec3 direction() const;  // where a spot light points: its local -z
};


void ofRegisterLight(ofLightData* light);
const std::vector<ofLightData*>& ofRegisteredLights();
void ofUnregisterLight(ofLightData* light);

void ofSetCurrentMaterial(const ofMaterial* material);

// A depth pass in progress: geometry goes into `light`'s map through `viewProjection`.
void ofBeginDepthPass(const ofLightData* light, const glm::mat4& viewProjection);
void ofEndDepthPass();

// Binds the program for the next mesh draw and sets its uniforms from the current view state,
// colour, material, lights and depth pass. `hasNormals` says whether attribute 1 holds normals.
// False when that program could not be built: the mesh then draws nothing.
bool ofBindMeshProgram(bool hasNormals);

// The state that lights, materials and meshes share, as plain data: every light's record,
// the settings of all shadows, the material in use and the shadow depth pass in progress.
// ofLight, ofShadow and ofMaterial write these records; ofMesh::draw asks ofBindMeshProgram
// for its program: the depth program during a depth pass, the lit program between
// ofMaterial::begin and end, and the plain colour program otherwise.
// Internal to the layer and below its public lighting classes: it knows none of them.
#pragma once
#include "ofColor.h"
#include "ofShadowMapArea.h"
#include "ofGLContext.h"
#include "ofGL.h"
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <vector>

struct ofShadowSettings {
    bool enabled = false;
    float bias = 0.5f;        // world units subtracted from a receiver's distance to the light
    float normalBias = 0.f;   // world units the casters move along their normals in a depth pass
    int width = 1024;         // depth-map resolution
    int height = 1024;
    bool filtered = true;     // blend the comparisons of 2 x 2 texels; else compare one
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
    ofGLContext context = nullptr;
    glm::mat4 viewProjection{1.f};  // of the spot light's pass

    ~ofShadowMap();
    void release();
    // (Re)makes the map when its kind, size or context changed.
    void prepare(bool asCube, int w, int h);
};

// One light's shadow: the clip planes of its depth passes and how much light it takes.
struct ofShadowValues {
    float nearClip = 1;
    float farClip = 1500;
    float strength = 0.5f;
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
    ofShadowValues shadow;
    ofShadowMap map;

    glm::vec3 direction() const;  // where a spot light points: its local -z
};

// A material's colours, as the lit program reads them (ofMaterial holds the defaults).
struct ofMaterialValues {
    ofFloatColor ambient, diffuse, specular;
    float shininess;
};

void ofRegisterLight(ofLightData* light);
const std::vector<ofLightData*>& ofRegisteredLights();
void ofUnregisterLight(ofLightData* light);

// Meshes are lit with a copy of `material` until the next call; null draws them in plain colour.
void ofSetCurrentMaterial(const ofMaterialValues* material);

// Whether `light` renders depth passes now, how many, and the view and projection of pass
// `pass`: one cube face of 90 degrees for a point light, twice the cut-off for a spot light,
// between the shadow's clip planes.
bool ofCastsShadow(const ofLightData& light);
int ofShadowDepthPassCount(const ofLightData& light);
glm::mat4 ofShadowViewProjection(const ofLightData& light, int pass);

// The part of pass `pass`'s map, at the size the settings ask, that shadow look-ups from
// points inside the world-space box [boxMin, boxMax] can read.
ofShadowMapArea ofShadowMapAreaFor(const ofLightData& light, int pass, const glm::vec3& boxMin, const glm::vec3& boxMax);

// A depth pass of `light`: begin binds its map (made or remade as the settings ask), clears
// it, and sends the meshes drawn until end into it; end puts back the frame buffer, viewport,
// depth and scissor state that begin found. Given an area, only that part of the map is
// cleared and rendered; the rest keeps what it held. A pass out of range does nothing.
void ofBeginDepthPass(ofLightData& light, int pass, const ofShadowMapArea* area = nullptr);
void ofEndDepthPass(ofLightData& light, int pass);

// The world-space plane that ofBindMeshProgram hands the mesh programs (ofEnableMeshClipPlane);
// the first one keeps everything.
constexpr glm::vec4 ofKeepEverythingPlane{0, 0, 0, 1};
void ofSetMeshClipPlane(const glm::vec4& plane);

// The lit programs bound from now on hand at most `components` of their values on as flat
// varyings (ofLitProgramSourceFor), within the driver's limit; negative: the driver's limit
// alone. The programs built for other limits are kept, and may still be current. For drawing
// both ways in tests.
void ofLimitLitVaryings(int components);

// Binds the program for the next mesh draw and sets its uniforms from the current view state,
// colour, material, lights and depth pass. `hasNormals` says whether attribute 1 holds normals.
// False when that program could not be built: the mesh then draws nothing.
bool ofBindMeshProgram(bool hasNormals);

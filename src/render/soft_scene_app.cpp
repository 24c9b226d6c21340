// The application's soft-body scene: its lights, their update, and the scene drawn from its
// members, the two soft bodies and the show time.
#include "ofApp.h"
#include "render/soft_scene.h"
#include "render/soft_scene_lights.h"
#include "show_state.h"
#include "softbody/CSoftObject.h"

namespace {
SoftScene sceneOf(ofApp& app) {
    return SoftScene{app.lights,       app.camera,       app.bodyMeshA,     app.bodyMeshB,
                     app.floorMesh,    app.bodyMaterial, app.floorMaterial, app.closingSlideTexture,
                     app.screenWidth,  app.screenHeight};
}
}  // namespace

void ofApp::setupLights() {
    createSceneLights(lights);
    // The scene's programs and depth maps are built now, not in its first frame.
    ofPrepareLighting();
}

void ofApp::updateLights() { updateSceneLights(lights, lightColor); }

void ofApp::drawSoftScene() { sceneOf(*this).draw(softBodyA, softBodyB, showTime); }

void ofApp::drawBodies() { sceneOf(*this).drawBodies(showTime); }

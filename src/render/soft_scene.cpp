#include "render/soft_scene.h"
#include "ofGraphics.h"
#include "render/body_meshes.h"
#include "render/scene_materials.h"
#include "render/soft_scene_camera.h"
#include "render/soft_scene_lights.h"
#include "render/soft_scene_timeline.h"

namespace {
// The turn that the background and the shadow depth passes see; beginning the camera
// replaces it, so the main pass draws the bodies unturned while their shadows come from
// the turned copies.
constexpr float sceneTurnDegrees = 499.725f;
constexpr float bodyScale = 20.3f;
}  // namespace

void SoftScene::setup() {
    createSceneLights(lights);
    // The scene's programs and depth maps are built now, not in its first frame.
    ofPrepareLighting();
    floorMesh = makeFloorMesh();
}

void SoftScene::updateLights() {
    ofColor lightColor;
    updateSceneLights(lights, lightColor);
}

void SoftScene::draw(const CSoftObject& bodyA, const CSoftObject& bodyB, float showTime) {
    ofPushMatrix();
    // The camera follows the first body as it stood in the previous frame.
    placeSceneCamera(camera, bodyMeshA);
    ofRotateZDeg(sceneTurnDegrees);
    rebuildBodyMesh(bodyMeshA, bodyA);
    rebuildBodyMesh(bodyMeshB, bodyB);

    ofBackgroundGradient(ofColor(36), ofColor(2), OF_GRADIENT_CIRCULAR);
    ofEnableDepthTest();

    for (const auto& light : lights) {
        if (!light->shouldRenderShadowDepthPass()) continue;
        const int passes = light->getNumShadowDepthPasses();
        for (int j = 0; j < passes; ++j) {
            light->beginShadowDepthPass(j);
            drawBodies(showTime);
            light->endShadowDepthPass(j);
        }
    }

    camera.begin();
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    drawBodies(showTime);
    glDisable(GL_CULL_FACE);
    camera.end();

    ofDisableDepthTest();
    ofPopMatrix();

    const ClosingSlide slide = closingSlideAt(showTime, screenWidth);
    if (slide.visible) {
        ofSetColor(255, 255, 255, slide.alpha);
        closingSlide.draw(slide.x, 0, static_cast<float>(screenWidth), static_cast<float>(screenHeight));
    }
}

ofMesh makeFloorMesh() { return ofMesh::box(1, 1, 1, 4, 4, 4); }

void SoftScene::drawBodies(float showTime) {
    setSceneMaterials(bodyMaterial, floorMaterial, showTime);
    // Whatever culling the caller set, every face is drawn.
    glDisable(GL_CULL_FACE);

    for (const ofMesh* body : {&bodyMeshA, &bodyMeshB}) {
        ofPushMatrix();
        ofScale(bodyScale, bodyScale, bodyScale);
        bodyMaterial.begin();
        body->draw(OF_MESH_FILL);
        bodyMaterial.end();
        ofPopMatrix();
    }

    floorMaterial.begin();
    ofPushMatrix();
    ofTranslate(0, -50, 0);
    ofScale(11000, 20, 11000);
    floorMesh.draw(OF_MESH_FILL);
    ofPopMatrix();
    floorMaterial.end();
}

#include "render/soft_scene.h"
#include "ofAppRunner.h"
#include "ofGraphics.h"
#include "render/body_meshes.h"
#include "render/lit_frame_area.h"
#include "render/scene_materials.h"
#include "render/soft_scene_camera.h"
#include "render/soft_scene_lights.h"
#include "render/soft_scene_timeline.h"
#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>

namespace {
// The turn that the background and the shadow depth passes see; beginning the camera
// replaces it, so the main pass draws the bodies unturned while their shadows come from
// the turned copies.
constexpr float sceneTurnDegrees = 499.725f;
constexpr float bodyScale = 20.3f;
// The floor: a slab this wide and deep, this high, centred this far below the origin.
constexpr float floorWidth = 11000;
constexpr float floorHeight = 20;
constexpr float floorCentreY = -50;
constexpr float floorTopY = floorCentreY + floorHeight / 2;

SoftScene::Box boundsOf(const ofMesh& a, const ofMesh& b) {
    SoftScene::Box box;
    for (const ofMesh* mesh : {&a, &b}) {
        for (const glm::vec3& v : mesh->getVertices()) {
            box.min = glm::min(box.min, v * bodyScale);
            box.max = glm::max(box.max, v * bodyScale);
        }
    }
    return box;
}

// The window's pixels that can sample the texels of `visible` of a texture drawn over
// [x, x + width] x [0, height] in the current view: a texel more around them for the
// bilinear filter, and two pixels around their projection.
ofShadowMapArea slideAreaOf(const ofTexture& texture, const PictureArea& visible, float x, float width, float height) {
    const float texelsWide = texture.getWidth(), texelsHigh = texture.getHeight();
    if (!(texelsWide > 0 && texelsHigh > 0) || visible.empty()) return {};
    const float left = std::max(0.f, static_cast<float>(visible.left) - 1);
    const float right = std::min(texelsWide, static_cast<float>(visible.right) + 2);
    const float top = std::max(0.f, static_cast<float>(visible.top) - 1);
    const float bottom = std::min(texelsHigh, static_cast<float>(visible.bottom) + 2);
    const ofViewState view = ofGetViewState();
    return ofShadowMapAreaOf(view.projection * view.view * view.model, view.viewportWidth, view.viewportHeight,
                             {x + left * width / texelsWide, top * height / texelsHigh, 0},
                             {x + right * width / texelsWide, bottom * height / texelsHigh, 0});
}

// Draws what `draw` draws only inside the area (nothing when it is empty).
template <class Draw>
void scissored(const ofShadowMapArea& area, const Draw& draw) {
    if (area.empty()) return;
    glEnable(GL_SCISSOR_TEST);
    glScissor(area.x, area.y, area.width, area.height);
    draw();
    glDisable(GL_SCISSOR_TEST);
}
}  // namespace

void SoftScene::setup() {
    createSceneLights(lights);
    // The scene's programs and depth maps are built now, not in its first frame.
    ofPrepareLighting();
    floorMesh = makeFloorMesh();
}

void SoftScene::prepare(const CSoftObject& bodyA, const CSoftObject& bodyB) {
    // The camera follows the first body as it stood in the previous frame.
    placeSceneCamera(camera, bodyMeshA);
    rebuildBodyMesh(bodyMeshA, bodyA);
    rebuildBodyMesh(bodyMeshB, bodyB);
    // Drawing only what shows, the bodies are the only receivers of shadows, and the only
    // things in the main pass that are not black.
    bodies_ = drawOnlyWhatShows ? boundsOf(bodyMeshA, bodyMeshB) : Box{};
}

ScreenAreas SoftScene::shownAreas(float showTime, int screenWidth, int screenHeight) const {
    if (!drawOnlyWhatShows) return {ScreenArea{0, 0, screenWidth, screenHeight}};
    const ClosingSlide slide = closingSlideAt(showTime, screenWidth);
    const ScreenArea slideArea =
        slide.visible ? slideAreaOf(closingSlide, closingSlideVisible, slide.x, static_cast<float>(screenWidth),
                                    static_cast<float>(screenHeight))
                      : ScreenArea{};
    // As the camera sets the view up and the main pass scales the bodies in draw().
    const glm::mat4 bodyToClip =
        camera.getProjectionMatrix(static_cast<float>(screenWidth) / static_cast<float>(std::max(screenHeight, 1))) *
        camera.getViewMatrix() * glm::scale(glm::mat4(1.f), glm::vec3(bodyScale));
    ScreenAreas areas{slideArea};
    for (const ofMesh* body : {&bodyMeshA, &bodyMeshB})
        areas.push(areaOfPoints(bodyToClip, screenWidth, screenHeight, body->getVertices()));
    return areasApart(areas);
}

void SoftScene::draw(const CSoftObject& bodyA, const CSoftObject& bodyB, float showTime, int screenWidth,
                     int screenHeight) {
    prepare(bodyA, bodyB);
    draw(showTime, screenWidth, screenHeight);
}

void SoftScene::draw(float showTime, int screenWidth, int screenHeight) {
    // The floor hides the background everywhere: the camera looks 35.5 degrees down with a view
    // 60 degrees high, so even its top row meets the floor, 11000 wide. Drawing only what
    // shows, the scene clears to the floor's black instead (drawWhatShows), in the view the
    // shown areas are reckoned in.
    if (drawOnlyWhatShows) clearWhatShows(showTime, screenWidth, screenHeight);
    ofPushMatrix();
    ofRotateZDeg(sceneTurnDegrees);
    const Box& bodies = bodies_;

    if (!drawOnlyWhatShows) {
        if (!ofGetBackgroundAuto()) ofClearToBackground();  // the window was not cleared for this frame
        ofBackgroundGradient(ofColor(36), ofColor(2), OF_GRADIENT_CIRCULAR);
    }
    ofEnableDepthTest();

    // Each shadow map is rendered where the bodies can read it.
    for (const auto& light : lights) {
        if (!light->shouldRenderShadowDepthPass()) continue;
        const int passes = light->getNumShadowDepthPasses();
        for (int j = 0; j < passes; ++j) {
            if (drawOnlyWhatShows) {
                const ofShadowMapArea area = light->getShadowMapArea(j, bodies.min, bodies.max);
                if (area.empty()) continue;
                light->beginShadowDepthPass(j, area);
            } else {
                light->beginShadowDepthPass(j);
            }
            drawBodies(showTime);
            light->endShadowDepthPass(j);
        }
    }

    camera.begin();
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    if (drawOnlyWhatShows)
        drawWhatShows(showTime);
    else
        drawBodies(showTime);
    glDisable(GL_CULL_FACE);
    camera.end();

    ofDisableDepthTest();
    ofPopMatrix();

    const ClosingSlide slide = closingSlideAt(showTime, screenWidth);
    if (!slide.visible) return;
    ofSetColor(255, 255, 255, slide.alpha);
    const float width = static_cast<float>(screenWidth), height = static_cast<float>(screenHeight);
    if (!drawOnlyWhatShows) {
        closingSlide.draw(slide.x, 0, width, height);
        return;
    }
    // A transparent texel leaves the pixel below as it is: the slide is drawn only where its
    // bilinear texels can reach the ones that show (a fifth of what it covers on screen).
    scissored(slideAreaOf(closingSlide, closingSlideVisible, slide.x, width, height),
              [&] { closingSlide.draw(slide.x, 0, width, height); });
}

ofMesh makeFloorMesh() { return ofMesh::box(1, 1, 1, 4, 4, 4); }

void SoftScene::drawBodies(float showTime) {
    setSceneMaterials(bodyMaterial, floorMaterial, showTime);
    // Whatever culling the caller set, every face is drawn.
    glDisable(GL_CULL_FACE);
    drawBodyMeshes();
    floorMaterial.begin();
    drawFloorMesh();
    floorMaterial.end();
}

void SoftScene::clearWhatShows(float showTime, int screenWidth, int screenHeight) const {
    glClearColor(0, 0, 0, 1);
    // Colour and depth are cleared whole and at once: the software renderer clears a part of a
    // target by drawing over it, pixel by pixel, where a whole clear is one fill of memory.
    if (!glIsEnabled(GL_SCISSOR_TEST)) {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    // Under a caller's scissor (the sampled screen's, around the shown areas) the pixels between
    // the areas stay as the caller keeps them; only the areas need clearing.
    GLint box[4];
    glGetIntegerv(GL_SCISSOR_BOX, box);
    const ScreenArea scissor{box[0], box[1], box[2], box[3]};
    for (const ScreenArea& shown : shownAreas(showTime, screenWidth, screenHeight)) {
        const ScreenArea area = areaWithin(shown, scissor);
        if (area.empty()) continue;
        glScissor(area.x, area.y, area.width, area.height);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    glScissor(scissor.x, scissor.y, scissor.width, scissor.height);
}

void SoftScene::drawWhatShows(float showTime) {
    setSceneMaterials(bodyMaterial, floorMaterial, showTime);
    // The bodies' outward faces wind counter-clockwise; the inward ones lie behind them.
    GLint frontFace = GL_CCW;
    glGetIntegerv(GL_FRONT_FACE, &frontFace);
    glEnable(GL_CULL_FACE);
    glFrontFace(GL_CCW);
    glCullFace(GL_BACK);
    // The floor has no ambient or diffuse colour, and its highlights never come into view:
    // lit, it is black over the black clear. All it does is hide what of the bodies sinks
    // below its top, and the camera is always above that top (cameraPlacementFor), so every
    // line of sight to a point below it passes through it first. The bodies cut at the top
    // show the same, and the floor's many pixels go undrawn.
    ofEnableMeshClipPlane({0, 1, 0, -floorTopY});
    drawBodyMeshes();
    ofDisableMeshClipPlane();
    glDisable(GL_CULL_FACE);
    glFrontFace(static_cast<GLenum>(frontFace));
}

void SoftScene::drawBodyMeshes() {
    for (const ofMesh* body : {&bodyMeshA, &bodyMeshB}) {
        ofPushMatrix();
        ofScale(bodyScale, bodyScale, bodyScale);
        bodyMaterial.begin();
        body->draw(OF_MESH_FILL);
        bodyMaterial.end();
        ofPopMatrix();
    }
}

void SoftScene::drawFloorMesh() {
    ofPushMatrix();
    ofTranslate(0, floorCentreY, 0);
    ofScale(floorWidth, floorHeight, floorWidth);
    floorMesh.draw(OF_MESH_FILL);
    ofPopMatrix();
}

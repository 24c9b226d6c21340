// The soft-body scene with everything it draws with: its lights, camera, meshes, materials
// and the closing slide. setup() makes the lights and the floor; prepare() places the camera and
// rebuilds the meshes for a frame, draw() then renders it on a screen of the size it is given
// (the closing slide covers it), clearing it first unless the toolkit already has
// (ofGetBackgroundAuto); drawBodies() draws what casts and receives shadows (both
// bodies and the floor) with the current matrices, once per shadow depth pass and once in the
// main pass.
// drawOnlyWhatShows, for software renderers, leaves out the work that never reaches the
// picture: the background under the floor, the floor in the main pass (lit, it is black over
// the black it then clears to; the bodies are cut at its top instead), the bodies' inward
// faces, the parts of the shadow maps that the bodies do not
// read and the closing slide's transparent texels. The frames stay within a level of the full
// drawing's on all but a few pixels.
#pragma once
#include "ofEasyCam.h"
#include "ofLight.h"
#include "ofMaterial.h"
#include "ofMesh.h"
#include "ofShadowMapArea.h"
#include "ofTexture.h"
#include "render/lit_frame_area.h"
#include "render/picture_area.h"
#include <cmath>
#include <memory>
#include <vector>

class CSoftObject;

struct SoftScene {
    std::vector<std::shared_ptr<ofLight>> lights;
    ofEasyCam camera;
    ofMesh bodyMeshA;
    ofMesh bodyMeshB;
    ofMesh floorMesh;
    ofMaterial bodyMaterial;
    ofMaterial floorMaterial;
    ofTexture closingSlide;
    // Where the closing slide's texels show (visibleAreaOf): drawing only what shows, the rest
    // of it is left undrawn.
    PictureArea closingSlideVisible;
    bool drawOnlyWhatShows = false;

    // The box around both bodies as the main pass places them (scaled, unturned), in world units.
    struct Box {
        glm::vec3 min{INFINITY}, max{-INFINITY};
    };

    // The lights with their shadows, the programs and depth maps they need, and the floor.
    void setup();
    // Places the camera and rebuilds both meshes for a frame of these bodies.
    void prepare(const CSoftObject& bodyA, const CSoftObject& bodyB);
    // The prepared frame's pixels that can be other than black drawing only what shows (around
    // each body and the closing slide's visible texels, areasApart); the whole screen otherwise.
    ScreenAreas shownAreas(float showTime, int screenWidth, int screenHeight) const;
    // Draws the prepared frame. Drawing only what shows, it clears the target whole, or under a
    // caller's scissor only its shown areas within it (the caller keeps the rest black).
    void draw(float showTime, int screenWidth, int screenHeight);
    // prepare, then draw.
    void draw(const CSoftObject& bodyA, const CSoftObject& bodyB, float showTime, int screenWidth, int screenHeight);
    void drawBodies(float showTime);

private:
    Box bodies_;
    void clearWhatShows(float showTime, int screenWidth, int screenHeight) const;
    void drawWhatShows(float showTime);
    void drawBodyMeshes();
    void drawFloorMesh();
};

// The floor's mesh: a unit box of 4 segments a side, which drawBodies stretches into a slab
// 11000 wide and deep and 20 high, its top at y = -40.
ofMesh makeFloorMesh();

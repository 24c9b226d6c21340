// The soft-body scene, drawn from the members it names: the application passes its own,
// tests and benchmarks theirs. draw() renders one frame of the scene; drawBodies() draws
// what casts and receives shadows (both bodies and the floor) with the current matrices,
// once per shadow depth pass and once in the main pass.
#pragma once
#include "ofEasyCam.h"
#include "ofLight.h"
#include "ofMaterial.h"
#include "ofMesh.h"
#include "ofTexture.h"
#include <memory>
#include <vector>

class CSoftObject;

struct SoftScene {
    std::vector<std::shared_ptr<ofLight>>& lights;
    ofEasyCam& camera;
    ofMesh& bodyMeshA;
    ofMesh& bodyMeshB;
    const ofMesh& floorMesh;
    ofMaterial& bodyMaterial;
    ofMaterial& floorMaterial;
    const ofTexture& closingSlide;
    int screenWidth;
    int screenHeight;

    void draw(const CSoftObject& bodyA, const CSoftObject& bodyB, float showTime);
    void drawBodies(float showTime);
};

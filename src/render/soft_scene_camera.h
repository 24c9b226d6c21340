// Where the soft-body scene's camera stands: above and in front of the first body's
// centroid as its mesh stood in the previous soft-body frame, looking at it.
#pragma once
#include "ofEasyCam.h"
#include "ofMesh.h"
#include <glm/glm.hpp>

struct CameraPlacement {
    glm::vec3 position;
    glm::vec3 target;
};

// From the centroid in the mesh's own, unscaled coordinates.
CameraPlacement cameraPlacementFor(const glm::vec3& centroid);

// Places the camera from the mesh as it stands (empty: at (0, 50, 70) looking at the origin).
void placeSceneCamera(ofEasyCam& camera, const ofMesh& previousBodyMesh);

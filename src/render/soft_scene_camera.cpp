/*
 * Stands the camera 50 above and 70 along z from a mesh's centroid, looking at it.
 */
#include "render/soft_scene_camera.h"

CameraPlacement cameraPlacementFor(const glm::vec3& centroid) {
    return {glm::vec3(centroid.x, centroid.y + 50, centroid.z + 70), centroid};
}

void placeSceneCamera(ofEasyCam& camera, const ofMesh& previousBodyMesh) {
    const CameraPlacement placement = cameraPlacementFor(previousBodyMesh.getCentroid());
    // The position comes first, since lookAt turns the camera from where it stands.
    camera.setPosition(placement.position);
    camera.lookAt(placement.target);
}

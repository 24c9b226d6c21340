// The soft-body scene's camera and meshes: the camera follows the first body's mesh as it
// stood before the frame's rebuild; the rebuild lists three vertices and normals per triangle.
#include "render/body_meshes.h"
#include "render/soft_scene_camera.h"
#include "softbody/show_bodies.h"
#include <gtest/gtest.h>
#include <string>

namespace {
const std::string octahedronPath = std::string(SHOW_TEST_FIXTURES) + "/scene/octahedron.asc";

void expectVec3Near(const glm::vec3& a, const glm::vec3& b, float tolerance = 1e-5f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// The camera looks at `target` from its position, with its sideways axis level (no roll) and
// its up axis on the world's upper side.
void expectLookingAt(const ofEasyCam& camera, const glm::vec3& target) {
    expectVec3Near(camera.getLookAtDir(), glm::normalize(target - camera.getPosition()));
    const glm::quat q = camera.getOrientationQuat();
    EXPECT_NEAR((q * glm::vec3(1, 0, 0)).y, 0.f, 1e-6f);
    EXPECT_GT((q * glm::vec3(0, 1, 0)).y, 0.f);
}

TEST(SceneCamera, FirstFrameOfTheRunLooksAtTheOriginFromAbove) {
    const ofMesh empty;
    EXPECT_EQ(empty.getCentroid(), glm::vec3(0.f));
    ofEasyCam camera;
    placeSceneCamera(camera, empty);
    EXPECT_EQ(camera.getPosition(), glm::vec3(0, 50, 70));
    expectLookingAt(camera, glm::vec3(0.f));
}

TEST(SceneCamera, StandsFiftyAboveAndSeventyInFrontOfTheCentroid) {
    const CameraPlacement p = cameraPlacementFor(glm::vec3(-1.5f, 2, 3));
    EXPECT_EQ(p.position, glm::vec3(-1.5f, 52, 73));
    EXPECT_EQ(p.target, glm::vec3(-1.5f, 2, 3));
}

TEST(SceneCamera, FollowsTheMeshOfThePreviousFrameNotTheMovedBody) {
    CSoftObject body(CVector(2, 0, 0), CVector(1, 2, 3), 1.f, 1.f, showSpringStiffness, showSpringDamping, octahedronPath.c_str());
    ofMesh mesh;
    rebuildBodyMesh(mesh, body);  // the last frame of the first window
    // Between the windows (or during the frame's step) the body moves on.
    for (CSoftVertex& v : body.vertices) v.position = v.position + CVector(10, 0, 0);

    ofEasyCam camera;
    placeSceneCamera(camera, mesh);
    expectVec3Near(camera.getPosition(), glm::vec3(1, 52, 73));
    expectLookingAt(camera, glm::vec3(1, 2, 3));

    rebuildBodyMesh(mesh, body);
    placeSceneCamera(camera, mesh);
    expectVec3Near(camera.getPosition(), glm::vec3(11, 52, 73));
}

TEST(BodyMeshes, ListsEachTrianglesCornersAndNormalsInOrder) {
    CSoftObject body(CVector(0, 0, 0), CVector(0, 0, 0), 2.f, 1.f, showSpringStiffness, showSpringDamping, octahedronPath.c_str());
    for (size_t i = 0; i < body.vertices.size(); ++i)
        body.vertices[i].normal = CVector(static_cast<float>(i), 0, 1);

    ofMesh mesh;
    mesh.addIndex(0);  // whatever the mesh held before goes
    rebuildBodyMesh(mesh, body);
    ASSERT_EQ(mesh.getNumVertices(), body.triangles.size() * 3);
    ASSERT_EQ(mesh.getNormals().size(), mesh.getNumVertices());
    EXPECT_TRUE(mesh.getIndices().empty());
    EXPECT_EQ(mesh.getMode(), OF_PRIMITIVE_TRIANGLES);
    for (size_t t = 0; t < body.triangles.size(); ++t) {
        const CTriangle& triangle = body.triangles[t];
        const CSoftVertex* corners[3] = {triangle.vertexA, triangle.vertexB, triangle.vertexC};
        for (int k = 0; k < 3; ++k) {
            const glm::vec3& v = mesh.getVertices()[t * 3 + k];
            const glm::vec3& n = mesh.getNormals()[t * 3 + k];
            EXPECT_EQ(v, glm::vec3(corners[k]->position.x, corners[k]->position.y, corners[k]->position.z));
            EXPECT_EQ(n, glm::vec3(corners[k]->normal.x, corners[k]->normal.y, corners[k]->normal.z));
        }
    }
}

TEST(BodyMeshes, RebuildingKeepsTheStorageOfTheFirstFrame) {
    CSoftObject body(CVector(0, 0, 0), CVector(0, 0, 0), 1.f, 1.f, showSpringStiffness, showSpringDamping, octahedronPath.c_str());
    ofMesh mesh;
    rebuildBodyMesh(mesh, body);
    const glm::vec3* vertices = mesh.getVertices().data();
    const glm::vec3* normals = mesh.getNormals().data();
    for (int frame = 0; frame < 3; ++frame) rebuildBodyMesh(mesh, body);
    EXPECT_EQ(mesh.getVertices().data(), vertices);
    EXPECT_EQ(mesh.getNormals().data(), normals);
    EXPECT_EQ(mesh.getNumVertices(), body.triangles.size() * 3);
}
}  // namespace

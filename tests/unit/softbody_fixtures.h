// Paths of the soft-body tests' mesh files, meshes made in memory and the bodies built from them.
#pragma once
#include <string>
#include <vector>

#include "softbody/show_bodies.h"

inline std::string softbodyFixture(const char* name) {
    return std::string(SHOW_TEST_FIXTURES) + "/softbody/" + name;
}

inline std::string showMeshPath() { return showMeshIn(SHOW_BIN_DIR); }

// A body with the show's spring constants; scale and mass as the test needs them.
struct MeshBody : CSoftObject {
    explicit MeshBody(const std::string& path, CVector gravity = CVector(), float mass = showBodyMass,
                      float scale = showBodyScale)
        : CSoftObject(gravity, CVector(), scale, mass, showSpringStiffness, showSpringDamping, path.c_str()) {}
};

struct MeshPoint {
    float x, y, z;
};

// A mesh as the reader would give it, from its points and its faces' corners (three a face).
inline CAscReader meshOf(const std::vector<MeshPoint>& points, const std::vector<int>& corners) {
    CAscReader mesh("in memory");
    for (const MeshPoint& p : points) mesh.coordinates.insert(mesh.coordinates.end(), {p.x, p.y, p.z});
    mesh.vertexCount = static_cast<int>(points.size());
    mesh.faceIndices = corners;
    mesh.faceCount = static_cast<int>(corners.size() / 3);
    return mesh;
}

// A tetrahedron with its right angle at the origin, its faces wound outward.
inline CAscReader tetrahedron(float x, float y, float z) {
    return meshOf({{0, 0, 0}, {x, 0, 0}, {0, y, 0}, {0, 0, z}}, {0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3});
}

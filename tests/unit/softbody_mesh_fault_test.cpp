// Which meshes the reader accepts can make a soft body: the show's and any closed mesh of a
// size the show's forces can move, not one with no faces, none that encloses no volume or too
// little for its width, nor one reaching farther than a float's squared areas can hold.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "softbody/body_mesh.h"
#include "softbody_fixtures.h"

namespace {

struct Point {
    float x, y, z;
};

CAscReader meshOf(const std::vector<Point>& points, const std::vector<int>& corners) {
    CAscReader mesh("in memory");
    for (const Point& p : points) mesh.coordinates.insert(mesh.coordinates.end(), {p.x, p.y, p.z});
    mesh.vertexCount = static_cast<int>(points.size());
    mesh.faceIndices = corners;
    mesh.faceCount = static_cast<int>(corners.size() / 3);
    return mesh;
}

// A tetrahedron with its right angle at the origin, its faces wound outward.
CAscReader tetrahedron(float x, float y, float z) {
    return meshOf({{0, 0, 0}, {x, 0, 0}, {0, y, 0}, {0, 0, z}}, {0, 2, 1, 0, 1, 3, 0, 3, 2, 1, 2, 3});
}

TEST(SoftBodyMesh, OnlyAMeshThatEnclosesAVolumeOfAMovableSizeMakesABody) {
    const std::string noFaces = "it has no faces";
    const std::string noVolume = "its faces enclose no volume";
    const std::string tooThin = "its faces enclose too little volume for its width";
    const std::string tooFar = "a vertex lies more than 10000 units from its origin";
    struct Case {
        const char* name;
        CAscReader mesh;
        std::string fault;  // empty: a body can be made
    } cases[] = {
        {"a tetrahedron", tetrahedron(2, 2, 2), ""},
        {"a hundredth as thick as it is wide", tetrahedron(1, 1, 0.01f), ""},
        {"a thousand units wide", tetrahedron(1000, 1000, 1000), ""},
        {"a hundred-thousandth of a unit wide", tetrahedron(1e-5f, 1e-5f, 1e-5f), ""},
        {"no faces", meshOf({{0, 0, 0}, {2, 0, 0}}, {}), noFaces},
        {"inside out", meshOf({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, 0, 2}}, {0, 1, 2, 0, 3, 1, 0, 2, 3, 1, 3, 2}),
         noVolume},
        {"one face", meshOf({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2}), noVolume},
        {"flat", tetrahedron(1, 1, 0), noVolume},
        {"a ten-thousandth as thick as it is wide", tetrahedron(1, 1, 1e-4f), tooThin},
        {"a needle", tetrahedron(1e-20f, 1e-2f, 1e-20f), tooThin},
        {"a vertex far away", tetrahedron(1, 1, 2e4f), tooFar},
        {"a vertex far away on the other side", tetrahedron(-2e4f, 1, 1), tooFar},
    };
    for (const Case& c : cases) {
        const char* fault = softBodyMeshFault(c.mesh);
        EXPECT_EQ(fault ? std::string(fault) : std::string(), c.fault) << c.name;
    }
}

TEST(SoftBodyMesh, TheShowsMeshMakesABody) {
    const std::string path = showMeshPath();
    CAscReader mesh(path.c_str());
    mesh.readVertices();
    mesh.readFaces();
    EXPECT_EQ(softBodyMeshFault(mesh), nullptr);
}
}  // namespace

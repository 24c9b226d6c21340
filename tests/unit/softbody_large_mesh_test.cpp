// A body from a mesh of 100 000 faces: every edge one spring, and built as the program starts
// (before, each edge was sought among all the springs so far: about 2e10 comparisons).
#include <gtest/gtest.h>

#include <cmath>

#include "softbody/show_bodies.h"

namespace {

// A torus of `around` by `across` quads, each two faces wound outward: closed, so every edge
// belongs to two faces and there are half as many edges again as faces.
CAscReader torus(int around, int across) {
    CAscReader mesh("in memory");
    const float pi = 3.14159265f;
    for (int i = 0; i < around; ++i) {
        for (int j = 0; j < across; ++j) {
            const float u = 2 * pi * i / around, v = 2 * pi * j / across;
            const float ring = 2 + 0.7f * std::cos(v);
            mesh.coordinates.insert(mesh.coordinates.end(), {ring * std::cos(u), ring * std::sin(u), 0.7f * std::sin(v)});
        }
    }
    auto vertex = [&](int i, int j) { return (i % around) * across + (j % across); };
    for (int i = 0; i < around; ++i) {
        for (int j = 0; j < across; ++j) {
            mesh.faceIndices.insert(mesh.faceIndices.end(), {vertex(i, j), vertex(i + 1, j), vertex(i + 1, j + 1)});
            mesh.faceIndices.insert(mesh.faceIndices.end(), {vertex(i, j), vertex(i + 1, j + 1), vertex(i, j + 1)});
        }
    }
    mesh.vertexCount = around * across;
    mesh.faceCount = 2 * around * across;
    return mesh;
}

TEST(SoftBodyLargeMesh, OneSpringPerEdgeOfAHundredThousandFaces) {
    const CAscReader mesh = torus(250, 200);
    ASSERT_EQ(mesh.faceCount, 100000);
    EXPECT_EQ(softBodyMeshFault(mesh), "");
    CSoftObject body = makeShowBody(ShowBody::A, mesh);
    EXPECT_EQ(body.triangles.size(), 100000u);
    EXPECT_EQ(body.springs.size(), 150000u);
}
}  // namespace

/*
 * Builds bodies from small mesh files and from the show's own mesh, then checks the state
 * construction leaves, without advancing any simulation. Vertices are scaled and placed first-hand
 * from the file, faces become triangles, and face edges become springs whose rest lengths are
 * measured on the scaled mesh. Springs and triangles refer to vertices by pointers into the body's
 * own list, so the tests turn these back into vertex numbers or compare addresses directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "softbody_fixtures.h"

namespace {

// Each spring as the pair of vertex numbers it joins, in list order.
std::vector<std::pair<int, int>> springEnds(const CSoftObject& body) {
    std::vector<std::pair<int, int>> ends;
    // The subtraction gives a vertex number only while both pointers lie in this body's vertex
    // array; pointers into another body's array would make it undefined.
    for (const CSpring& spring : body.springs)
        ends.emplace_back(int(spring.vertexA - body.vertices.data()),
                          int(spring.vertexB - body.vertices.data()));
    return ends;
}

// Faces are walked in order and an edge adds a spring only on first use, in that face's direction.
// In shared_edge.asc two faces have six edges, one of them common, which leaves five springs. The
// order is compared too, not just the set.
TEST(CSoftObjectBuild, SpringsFollowTheFirstFaceThatUsesEachEdge) {
    using Ends = std::vector<std::pair<int, int>>;
    struct Case {
        const char* fixture;
        size_t vertices, triangles;
        Ends springs;
    } cases[] = {
        {"minimal.asc", 3, 1, Ends{{0, 1}, {1, 2}, {2, 0}}},
        // every edge met twice, once in each direction
        {"tetrahedron.asc", 4, 4, Ends{{0, 2}, {2, 1}, {1, 0}, {1, 3}, {3, 0}, {3, 2}}},
        {"shared_edge.asc", 4, 2, Ends{{0, 1}, {1, 2}, {2, 0}, {0, 3}, {3, 1}}},
        // vertex 3 sits where vertex 1 is: its edges duplicate (0, 1) and (1, 2) by position
        {"repeated_position.asc", 4, 2, Ends{{0, 1}, {1, 2}, {2, 0}}},
        {"zero_faces.asc", 2, 0, Ends{}},
    };
    for (const Case& c : cases) {
        MeshBody body(softbodyFixture(c.fixture));
        EXPECT_EQ(body.vertices.size(), c.vertices) << c.fixture;
        EXPECT_EQ(body.triangles.size(), c.triangles) << c.fixture;
        EXPECT_EQ(springEnds(body), c.springs) << c.fixture;
    }
}

// The mesh is built at half size, so edges of 2 become 1 and face diagonals of sqrt(8) become
// about 1.414. The expected values follow the spring order checked for this fixture above.
TEST(CSoftObjectBuild, RestLengthsAreTheScaledEdges) {
    MeshBody body(softbodyFixture("tetrahedron.asc"));
    const float diagonal = std::sqrt(8.0f) * 0.5f;
    const float expected[] = {1, diagonal, 1, diagonal, 1, diagonal};
    // Stops here on a wrong count, since the loop indexes the six expected lengths.
    ASSERT_EQ(body.springs.size(), 6u);
    for (size_t i = 0; i < body.springs.size(); i++) {
        const CSpring& spring = body.springs[i];
        EXPECT_FLOAT_EQ(spring.restLength, expected[i]) << i;
        EXPECT_FLOAT_EQ(spring.tolerance, spring.restLength) << i;
        EXPECT_EQ(spring.stiffness, 121100.0f);
        EXPECT_EQ(spring.damping, 110.0f);
    }
}

// The last vertex is (0, 0, 2) in the file: times 0.25 is 0.5, plus the offset of 30 is 30.5.
// Adding the offset before scaling would give 8.
TEST(CSoftObjectBuild, VerticesAreScaledThenOffset) {
    std::string path = softbodyFixture("tetrahedron.asc");
    CSoftObject body(CVector(-2, 0, 0), CVector(10, 20, 30), 0.25f, 2.0f, 5, 6, path.c_str());
    const CSoftVertex& vertex = body.vertices[3];
    EXPECT_TRUE(vertex.position == CVector(10, 20, 30.5f));
    EXPECT_EQ(vertex.mass, 2.0f);
    EXPECT_EQ(vertex.inverseMass, 0.5f);
    EXPECT_TRUE(vertex.velocity == CVector());
    EXPECT_TRUE(vertex.force == CVector());
    EXPECT_TRUE(vertex.normal == CVector());
    EXPECT_TRUE(body.gravity == CVector(-2, 0, 0));
}

// The show's bodies: half size, unit masses, springs of 121100 and 110, pushed apart along x.
TEST(CSoftObjectBuild, TheShowsTwoBodies) {
    const std::string path = softbodyFixture("tetrahedron.asc");
    const struct {
        ShowBody which;
        CVector push;
    } cases[] = {{ShowBody::A, CVector(2, 0, 0)}, {ShowBody::B, CVector(-2, 0, 0)}};
    for (const auto& c : cases) {
        const CSoftObject body = makeShowBody(c.which, path.c_str());
        EXPECT_TRUE(body.gravity == c.push);
        EXPECT_TRUE(body.vertices[3].position == CVector(0, 0, 1));
        EXPECT_EQ(body.vertices[3].mass, 1.0f);
        EXPECT_EQ(body.springs[0].stiffness, 121100.0f);
        EXPECT_EQ(body.springs[0].damping, 110.0f);
    }
}

// Pressure is set from the start, while volume, normals and areas are zero, so nothing may rely on
// them before they have been computed.
TEST(CSoftObjectBuild, StartsAtRestWithTheShowsPressure) {
    MeshBody body(softbodyFixture("tetrahedron.asc"));
    EXPECT_EQ(body.pressure, 426320.0f);
    EXPECT_EQ(body.volume, 0.0f);
    EXPECT_EQ(body.inverseVolume, 0.0f);
    EXPECT_TRUE(body.centre == CVector());
    EXPECT_TRUE(body.savedVertices.empty());
    for (const CTriangle& triangle : body.triangles) {
        EXPECT_TRUE(triangle.normal == CVector());
        EXPECT_EQ(triangle.twiceArea, 0.0f);
    }
}

TEST(CSoftObjectBuild, TrianglesPointIntoTheirOwnBody) {
    MeshBody body(softbodyFixture("tetrahedron.asc"));
    const CTriangle& face3 = body.triangles[3];  // A:1 B:2 C:3
    // Addresses are compared, not positions: a pointer to an equal vertex held elsewhere would
    // miss later movement of this body.
    EXPECT_EQ(face3.vertexA, &body.vertices[1]);
    EXPECT_EQ(face3.vertexB, &body.vertices[2]);
    EXPECT_EQ(face3.vertexC, &body.vertices[3]);
}

// A mass of 0 would make 1 / mass infinite, so the inverse is stored as 0 instead.
TEST(CSoftObjectBuild, MasslessPointsHaveNoInverseMass) {
    MeshBody body(softbodyFixture("tetrahedron.asc"), CVector(), 0.0f);
    for (const CSoftVertex& vertex : body.vertices) EXPECT_EQ(vertex.inverseMass, 0.0f);
}

TEST(CSoftObjectBuild, ShowBodiesDifferOnlyInGravity) {
    std::string path = showMeshPath();
    MeshBody a(path, CVector(2, 0, 0));
    MeshBody b(path, CVector(-2, 0, 0));
    // Equal sizes are required first, because the loop uses one index for both bodies.
    ASSERT_EQ(a.vertices.size(), b.vertices.size());
    ASSERT_EQ(springEnds(a), springEnds(b));
    for (size_t i = 0; i < a.vertices.size(); i++)
        EXPECT_TRUE(a.vertices[i].position == b.vertices[i].position);
    // A closed mesh: every edge shared by two faces, so springs = 3/2 faces.
    EXPECT_EQ(a.springs.size() * 2, a.triangles.size() * 3);
}

}  // namespace

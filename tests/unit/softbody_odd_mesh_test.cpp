// Meshes the rules accept that the show's own never tries: no faces, the other winding, one open
// face, volumes near zero, bodies far larger or smaller. Each is built as the show builds its two
// bodies and stepped as the show steps them; each must stay in finite space, within reach, and
// hand the drawing one finite corner and normal per face corner.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "render/body_meshes.h"
#include "show_random.h"
#include "show_state.h"
#include "softbody/body_mesh.h"
#include "softbody/soft_frame.h"
#include "softbody_fixtures.h"

namespace {

constexpr int tenSecondsOfSteps = 600;

bool inFiniteSpace(const CVector& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool inReach(const CVector& v) {
    return std::fabs(v.x) <= bodyReach && std::fabs(v.y) <= bodyReach && std::fabs(v.z) <= bodyReach;
}

// What the next step reads of a body.
bool steadyBody(const CSoftObject& body) {
    return std::all_of(body.vertices.begin(), body.vertices.end(), [](const CSoftVertex& v) {
        return inReach(v.position) && inFiniteSpace(v.velocity) && inFiniteSpace(v.normal);
    });
}

bool allDrawable(const std::vector<glm::vec3>& points) {
    return std::all_of(points.begin(), points.end(), [](const glm::vec3& p) { return std::isfinite(p.x + p.y + p.z); });
}

CAscReader readMesh(const std::string& path) {
    CAscReader mesh(path.c_str());
    mesh.readVertices();
    mesh.readFaces();
    return mesh;
}

// Every face with its B and C swapped.
CAscReader woundTheOtherWay(CAscReader mesh) {
    for (size_t face = 0; face < mesh.faceIndices.size(); face += 3)
        std::swap(mesh.faceIndices[face + 1], mesh.faceIndices[face + 2]);
    return mesh;
}

CAscReader withoutItsLastFace(CAscReader mesh) {
    mesh.faceIndices.resize(mesh.faceIndices.size() - 3);
    mesh.faceCount--;
    return mesh;
}

// The show's two bodies from one mesh, stepped frame by frame as the show steps them.
struct ShowPair {
    explicit ShowPair(const CAscReader& mesh) : a(makeShowBody(ShowBody::A, mesh)), b(makeShowBody(ShowBody::B, mesh)) {}
    void step() { stepSoftBodies(a, b, softBodyTimeStep, pressurePhase, random); }

    CSoftObject a;
    CSoftObject b;
    float pressurePhase = ShowState{}.pressurePhase;
    ShowRandom random{showBodyRandomSeed};
};

CVector centroidOf(const CSoftObject& body) {
    CVector sum;
    for (const CSoftVertex& vertex : body.vertices) sum = sum + vertex.position;
    return sum * (1.0f / body.vertices.size());
}

TEST(SoftBodyOddMeshes, EachStaysInFiniteSpaceAndDrawsItsFaces) {
    const CAscReader showMesh = readMesh(showMeshPath());
    struct Case {
        const char* name;
        CAscReader mesh;
    } cases[] = {
        {"no faces", meshOf({{0, 0, 0}, {2, 0, 0}, {0, 1, 3}}, {})},
        {"the show's mesh wound the other way", woundTheOtherWay(showMesh)},
        {"the show's mesh with a face missing", withoutItsLastFace(showMesh)},
        {"one open face beside free points, as filed", readMesh(softbodyFixture("open_one_face.asc"))},
        {"one face", meshOf({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2})},
        {"flat", tetrahedron(1, 1, 0)},
        {"a ten-thousandth as thick as it is wide", tetrahedron(1, 1, 1e-4f)},
        {"a needle, its volume near zero", tetrahedron(1e-20f, 1e-2f, 1e-20f)},
        {"inside out", woundTheOtherWay(tetrahedron(2, 2, 2))},
        {"all corners at one point", meshOf({{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}, {0, 1, 2})},
        {"a hundred-thousandth of a unit wide", tetrahedron(1e-5f, 1e-5f, 1e-5f)},
        {"a hundred million units wide", tetrahedron(1e8f, 1e8f, 1e8f)},
        {"a vertex at the reach", tetrahedron(1, 1, bodyReach)},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(softBodyMeshFault(c.mesh), "") << c.name;
        ShowPair bodies(c.mesh);
        ASSERT_EQ(bodies.a.triangles.size(), size_t(c.mesh.faceCount)) << c.name;
        ofMesh drawn;
        for (int step = 1; step <= tenSecondsOfSteps; ++step) {
            bodies.step();
            ASSERT_TRUE(steadyBody(bodies.a) && steadyBody(bodies.b)) << c.name << ", step " << step;
            for (const CSoftObject* body : {&bodies.a, &bodies.b}) {
                rebuildBodyMesh(drawn, *body);
                ASSERT_EQ(drawn.getNumVertices(), 3 * size_t(c.mesh.faceCount)) << c.name;
                ASSERT_TRUE(allDrawable(drawn.getVertices()) && allDrawable(drawn.getNormals()))
                    << c.name << ", step " << step;
            }
        }
    }
}

// The filed face: its trial step leaves a volume of about 3e-34, and the gas would push its
// corners to infinity. The step is not taken: the body stands as built, at rest.
TEST(SoftBodyOddMeshes, AStepThatWouldLeaveFiniteSpaceIsNotTaken) {
    const CAscReader mesh = readMesh(softbodyFixture("open_one_face.asc"));
    ShowPair bodies(mesh);
    const CSoftObject built = makeShowBody(ShowBody::A, mesh);
    bodies.step();
    for (size_t i = 0; i < built.vertices.size(); ++i) {
        EXPECT_TRUE(bodies.a.vertices[i].position == built.vertices[i].position) << i;
        EXPECT_TRUE(bodies.a.vertices[i].velocity == CVector()) << i;
    }
}

// Volume and normals change sign together, so the gas pushes the other winding outward as well:
// the body breathes and moves as the show's own does, up to the rounding of the other order of
// each face's corners.
TEST(SoftBodyOddMeshes, TheShowsMeshWoundTheOtherWayMovesAsTheShowsMesh) {
    const CAscReader showMesh = readMesh(showMeshPath());
    ShowPair shown(showMesh);
    ShowPair reversed(woundTheOtherWay(showMesh));
    for (int step = 1; step <= tenSecondsOfSteps; ++step) {
        shown.step();
        reversed.step();
    }
    float largestGap = 0;
    for (size_t i = 0; i < shown.a.vertices.size(); ++i)
        largestGap = std::max(largestGap, length(shown.a.vertices[i].position - reversed.a.vertices[i].position));
    EXPECT_LT(largestGap, 1e-4f);
    EXPECT_GT(centroidOf(reversed.a).x, 0.25f) << "pushed along +x, not held";
}

}  // namespace

// Which meshes the reader accepts can make a soft body: any whose vertices lie within the reach
// where a face's area fits a float, whatever its faces (none, either winding, open, flat).
#include <gtest/gtest.h>

#include <string>

#include "softbody/body_mesh.h"
#include "softbody_fixtures.h"

namespace {

TEST(SoftBodyMesh, EveryMeshWithinReachMakesABody) {
    const std::string beyondReach = "cannot make a soft body: vertex 3 lies more than 1e+09 units from the origin, "
                                    "where a face's area overflows a float";
    struct Case {
        const char* name;
        CAscReader mesh;
        std::string fault;  // empty: a body can be made
    } cases[] = {
        {"a tetrahedron", tetrahedron(2, 2, 2), ""},
        {"no faces", meshOf({{0, 0, 0}, {2, 0, 0}}, {}), ""},
        {"no vertices", meshOf({}, {}), ""},
        {"inside out", meshOf({{0, 0, 0}, {2, 0, 0}, {0, 2, 0}, {0, 0, 2}}, {0, 1, 2, 0, 3, 1, 0, 2, 3, 1, 3, 2}), ""},
        {"one face", meshOf({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {0, 1, 2}), ""},
        {"flat", tetrahedron(1, 1, 0), ""},
        {"a needle", tetrahedron(1e-20f, 1e-2f, 1e-20f), ""},
        {"a vertex at the reach", tetrahedron(1, 1, 1e9f), ""},
        {"a vertex beyond the reach", tetrahedron(1, 1, 2e9f), beyondReach},
        {"a vertex beyond the reach on the other side", tetrahedron(1, 1, -2e9f), beyondReach},
    };
    for (const Case& c : cases) EXPECT_EQ(softBodyMeshFault(c.mesh), c.fault) << c.name;
}

TEST(SoftBodyMesh, TheShowsMeshMakesABody) {
    const std::string path = showMeshPath();
    CAscReader mesh(path.c_str());
    mesh.readVertices();
    mesh.readFaces();
    EXPECT_EQ(softBodyMeshFault(mesh), "");
}
}  // namespace

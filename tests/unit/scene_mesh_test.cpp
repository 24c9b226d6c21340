// Meshes without a GPU: the box's faces, segments, normals and winding; the centroid; copies
// and clearing.
#include "ofMesh.h"
#include <gtest/gtest.h>

namespace {
// Resolutions count segments, so a side has one more vertex than segments in each direction, and
// sides share no vertices because their normals differ. With 1, 2 and 3 segments the sides have
// 12, 8 and 6 vertices, 52 in all. The 22 quads make 132 indices.
TEST(SceneMesh, BoxHasAGridPerSideWithOutwardNormalsAndWinding) {
    const struct {
        glm::vec3 size;
        int resX, resY, resZ;
    } cases[] = {
        {{1, 1, 1}, 4, 4, 4},
        {{2, 3, 4}, 1, 2, 3},
    };
    for (const auto& c : cases) {
        // Packs the resolutions into one number for the failure message: 1, 2, 3 reads as 123.
        SCOPED_TRACE(c.resX * 100 + c.resY * 10 + c.resZ);
        const ofMesh box = ofMesh::box(c.size.x, c.size.y, c.size.z, c.resX, c.resY, c.resZ);
        const size_t xSides = (c.resY + 1) * (c.resZ + 1), ySides = (c.resX + 1) * (c.resZ + 1),
                     zSides = (c.resX + 1) * (c.resY + 1);
        EXPECT_EQ(box.getNumVertices(), 2 * (xSides + ySides + zSides));
        const size_t quads = 2 * (c.resY * c.resZ + c.resX * c.resZ + c.resX * c.resY);
        // The sizes are asserted, not just expected, because the loops below index normals and
        // vertices by them.
        ASSERT_EQ(box.getIndices().size(), quads * 6);
        ASSERT_EQ(box.getNormals().size(), box.getNumVertices());
        EXPECT_EQ(box.getMode(), OF_PRIMITIVE_TRIANGLES);

        // The box is centred on the origin, so each side lies half a size away. For a normal of
        // (0, -1, 0) on the box 3 high, y must be -1.5.
        const glm::vec3 half = c.size * 0.5f;
        const auto& v = box.getVertices();
        const auto& n = box.getNormals();
        for (size_t i = 0; i < v.size(); ++i) {
            EXPECT_FLOAT_EQ(glm::length(n[i]), 1.f);
            // On the side the normal names, inside the box's extent.
            EXPECT_FLOAT_EQ(glm::dot(v[i], n[i]), glm::dot(half, glm::abs(n[i])));
            EXPECT_TRUE(glm::all(glm::lessThanEqual(glm::abs(v[i]), half + 1e-6f)));
        }
        const auto& idx = box.getIndices();
        for (size_t t = 0; t < idx.size(); t += 3) {
            const glm::vec3 a = v[idx[t]], b = v[idx[t + 1]], d = v[idx[t + 2]];
            // The cross product points outward only when the corners run counter-clockwise seen
            // from outside. A zero length would mean a triangle without area.
            const glm::vec3 faceNormal = glm::cross(b - a, d - a);
            EXPECT_GT(glm::length(faceNormal), 0.f);
            EXPECT_GT(glm::dot(faceNormal, n[idx[t]]), 0.f) << "triangle " << t / 3;
        }
        EXPECT_NEAR(glm::length(box.getCentroid()), 0.f, 1e-6f);
    }
}

// Zero and negative counts are raised to 1: six sides of 4 vertices make 24, and six quads of 6
// indices make 36.
TEST(SceneMesh, BoxTakesAtLeastOneSegmentPerSide) {
    const ofMesh box = ofMesh::box(1, 1, 1, 0, -3, 1);
    EXPECT_EQ(box.getNumVertices(), 24u);
    EXPECT_EQ(box.getIndices().size(), 36u);
}

// The sum (6, 3, 6) over three vertices is exactly (2, 1, 2). An empty mesh must give zero and not
// divide by its count.
TEST(SceneMesh, CentroidIsTheMeanOfTheVerticesAndZeroWhenEmpty) {
    ofMesh mesh;
    EXPECT_EQ(mesh.getCentroid(), glm::vec3(0.f));
    for (const glm::vec3& p : {glm::vec3(1, 2, 3), glm::vec3(3, -2, 5), glm::vec3(2, 3, -2)}) mesh.addVertex(p);
    EXPECT_EQ(mesh.getCentroid(), glm::vec3(2, 1, 2));
    mesh.clear();
    EXPECT_EQ(mesh.getCentroid(), glm::vec3(0.f));
}

TEST(SceneMesh, CopiesHoldTheSameListsAndClearEmptiesThemAll) {
    ofMesh mesh = ofMesh::box(1, 1, 1);
    // A mode other than the box's own triangles shows that copying carries it and clearing does
    // not reset it.
    mesh.setMode(OF_PRIMITIVE_LINES);
    ofMesh copy = mesh;
    EXPECT_EQ(copy.getVertices(), mesh.getVertices());
    EXPECT_EQ(copy.getNormals(), mesh.getNormals());
    EXPECT_EQ(copy.getIndices(), mesh.getIndices());
    EXPECT_EQ(copy.getMode(), OF_PRIMITIVE_LINES);

    mesh.clear();
    EXPECT_EQ(mesh.getNumVertices(), 0u);
    EXPECT_TRUE(mesh.getNormals().empty());
    EXPECT_TRUE(mesh.getIndices().empty());
    EXPECT_EQ(mesh.getMode(), OF_PRIMITIVE_LINES);  // the mode stays
    EXPECT_FALSE(copy.getVertices().empty());
}
}  // namespace

/*
 * Copies a soft body's triangles into a mesh whose triangles share no vertices.
 */
#include "render/body_meshes.h"
#include "softbody/CSoftObject.h"

namespace {
glm::vec3 toVec3(const CVector& v) { return glm::vec3(v.x, v.y, v.z); }
}  // namespace

void rebuildBodyMesh(ofMesh& mesh, const CSoftObject& body) {
    mesh.clear();
    mesh.setMode(OF_PRIMITIVE_TRIANGLES);
    // Three corners a triangle: 100 triangles ask for 300 places.
    mesh.reserve(body.triangles.size() * 3);
    for (const CTriangle& t : body.triangles) {
        mesh.addVertex(toVec3(t.vertexA->position));
        mesh.addVertex(toVec3(t.vertexB->position));
        mesh.addVertex(toVec3(t.vertexC->position));
        // The mesh pairs normals with vertices by index, so they must follow the same A, B, C
        // order.
        mesh.addNormal(toVec3(t.vertexA->normal));
        mesh.addNormal(toVec3(t.vertexB->normal));
        mesh.addNormal(toVec3(t.vertexC->normal));
    }
}

/*
 * Checks a mesh's coordinates one by one against the soft bodies' reach, and ends the program
 * before an unfit mesh gets to the caller.
 */
#include "softbody/body_mesh.h"

#include <cmath>
#include <cstdio>

#include "softbody/CSoftObject.h"

std::string softBodyMeshFault(const CAscReader& mesh) {
    for (size_t i = 0; i < mesh.coordinates.size(); ++i) {
        // Tested per axis, not as a distance; a coordinate exactly at the limit passes.
        if (std::fabs(mesh.coordinates[i]) > bodyReach) {
            char fault[160];
            // Three coordinates make a vertex, so index 7 is reported as vertex 2, counting from
            // zero.
            std::snprintf(fault, sizeof fault,
                          "cannot make a soft body: vertex %zu lies more than %g units from the origin, "
                          "where a face's area overflows a float",
                          i / 3, double(bodyReach));
            return fault;
        }
    }
    return {};
}

CAscReader readBodyMesh(const char* meshPath) {
    CAscReader mesh(meshPath);
    mesh.readVertices();
    mesh.readFaces();
    const std::string fault = softBodyMeshFault(mesh);
    if (!fault.empty()) endWithObjectFileError(meshPath, fault);
    return mesh;
}

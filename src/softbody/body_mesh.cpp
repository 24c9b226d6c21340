#include "softbody/body_mesh.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// The show's springs, pressures and pulls are made for a body a few units across (its own mesh
// is five): a mesh far outside that moves by forces a float cannot hold. Its vertices must lie
// within meshReach of its origin (far short of where the squared areas of its faces overflow a
// float, about 1e9), and it must enclose at least leastFullness of the cube of its width (a
// ball about half, a flat plate its thickness over its width): the gas inside pushes on its
// faces by their area over that volume.
constexpr double meshReach = 10000;
constexpr double leastFullness = 0.001;

// Six times the volume the faces enclose, positive where they wind counter-clockwise seen from
// outside, as the body's normals take them.
double enclosedVolumeTimesSix(const CAscReader& mesh) {
    double sum = 0;
    for (int face = 0; face < mesh.faceCount; ++face) {
        const float* corner[3];
        for (int k = 0; k < 3; ++k) corner[k] = &mesh.coordinates[3 * size_t(mesh.faceIndices[3 * face + k])];
        const double ax = corner[0][0], ay = corner[0][1], az = corner[0][2];
        const double bx = corner[1][0], by = corner[1][1], bz = corner[1][2];
        const double cx = corner[2][0], cy = corner[2][1], cz = corner[2][2];
        sum += ax * (by * cz - bz * cy) + ay * (bz * cx - bx * cz) + az * (bx * cy - by * cx);
    }
    return sum;
}

}  // namespace

const char* softBodyMeshFault(const CAscReader& mesh) {
    if (mesh.faceCount == 0) return "it has no faces";
    double width = 0;
    for (int axis = 0; axis < 3; ++axis) {
        double least = mesh.coordinates[axis], most = least;
        for (size_t i = axis; i < mesh.coordinates.size(); i += 3) {
            const double c = mesh.coordinates[i];
            if (std::fabs(c) > meshReach) return "a vertex lies more than 10000 units from its origin";
            least = std::min(least, c);
            most = std::max(most, c);
        }
        width = std::max(width, most - least);
    }
    const double volume = enclosedVolumeTimesSix(mesh) / 6;
    if (!(volume > 0)) return "its faces enclose no volume";
    if (volume < leastFullness * width * width * width) return "its faces enclose too little volume for its width";
    return nullptr;
}

CAscReader readBodyMesh(const char* meshPath) {
    CAscReader mesh(meshPath);
    mesh.readVertices();
    mesh.readFaces();
    if (const char* fault = softBodyMeshFault(mesh)) {
        std::printf("%s cannot make a soft body: %s.\n", meshPath, fault);
        std::exit(1);
    }
    return mesh;
}

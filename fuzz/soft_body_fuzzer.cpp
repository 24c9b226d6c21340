// Fuzz target for what is built from a mesh the reader accepts: both show bodies made from it
// and stepped as the show steps them, or the mesh refused as the programs refuse it. No step
// may read or write out of bounds or hand the drawing a position or normal that is not finite.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "show_random.h"
#include "show_state.h"
#include "softbody/CAscReader.h"
#include "softbody/body_mesh.h"
#include "softbody/show_bodies.h"
#include "softbody/soft_frame.h"

namespace {

constexpr int steps = 300;  // five seconds of show time

bool finite(const CVector& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// What the scene reads of a body: its triangles' corners and their normals.
bool drawable(const CSoftObject& body) {
    for (const CTriangle& t : body.triangles)
        for (const CSoftVertex* v : {t.vertexA, t.vertexB, t.vertexC})
            if (!finite(v->position) || !finite(v->normal)) return false;
    return true;
}

bool readMesh(const uint8_t* data, size_t size, CAscReader& mesh) {
    FILE* file = fmemopen(const_cast<uint8_t*>(data), size, "r");
    if (!file) return false;
    bool read = mesh.parseVertices(file);
    if (read) {
        rewind(file);
        read = mesh.parseFaces(file);
    }
    fclose(file);
    return read;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    CAscReader mesh("fuzz input");
    if (!readMesh(data, size, mesh) || !softBodyMeshFault(mesh).empty()) return 0;
    CSoftObject a = makeShowBody(ShowBody::A, mesh);
    CSoftObject b = makeShowBody(ShowBody::B, mesh);
    ShowRandom random(1001);
    float pressurePhase = ShowState{}.pressurePhase;
    for (int i = 0; i < steps; ++i) {
        stepSoftBodies(a, b, softBodyTimeStep, pressurePhase, random);
        if (!drawable(a) || !drawable(b)) {
            std::fprintf(stderr, "a body is not drawable after step %d\n", i + 1);
            abort();
        }
    }
    return 0;
}

// The show's two soft bodies: one mesh built at half its size, unit masses, the show's springs,
// `softBodyA` pushed towards +x and `softBodyB` towards -x. The programs read the mesh file
// (readBodyMesh) and build the application with it before any window opens, so a missing or
// malformed mesh, or one that cannot make a body, ends them there; allocation checks and
// benchmarks build the same bodies from their own path to that file, so a retuned show
// retunes them too.
#pragma once
#include "softbody/CSoftObject.h"
#include "softbody/body_mesh.h"
#include <cstdint>
#include <string>

constexpr float showBodyScale = 0.5f;
constexpr float showBodyMass = 1.0f;
constexpr float showSpringStiffness = 121100;
constexpr float showSpringDamping = 110;
constexpr float showBodyPush = 2;  // sideways acceleration, "gravity" along x
constexpr const char* showMeshFile = "Objects/Objekt3.asc";  // relative to bin/, a link into data/
constexpr uint32_t showBodyRandomSeed = 1001;  // the pressures' generator, on the first soft-body frame

// The mesh file as a program running in programFolder opens it (tests and benchmarks: bin/).
inline std::string showMeshIn(const std::string& programFolder) { return programFolder + "/" + showMeshFile; }

enum class ShowBody { A, B };

// Built in place, as the bodies cannot be copied: CSoftObject a = makeShowBody(ShowBody::A, path);
inline CSoftObject makeShowBody(ShowBody which, const CAscReader& mesh) {
    const CVector push(which == ShowBody::A ? showBodyPush : -showBodyPush, 0, 0);
    return CSoftObject(push, CVector(0, 0, 0), showBodyScale, showBodyMass, showSpringStiffness, showSpringDamping,
                       mesh);
}

// From the file, ended as readBodyMesh ends it where the mesh cannot make a body.
inline CSoftObject makeShowBody(ShowBody which, const char* meshPath) {
    return makeShowBody(which, readBodyMesh(meshPath));
}

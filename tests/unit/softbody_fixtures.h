// Paths of the soft-body tests' mesh files and the bodies built from them.
#pragma once
#include <string>

#include "softbody/show_bodies.h"

inline std::string softbodyFixture(const char* name) {
    return std::string(SHOW_TEST_FIXTURES) + "/softbody/" + name;
}

inline std::string showMeshPath() { return showMeshIn(SHOW_BIN_DIR); }

// A body with the show's spring constants; scale and mass as the test needs them.
struct MeshBody : CSoftObject {
    explicit MeshBody(const std::string& path, CVector gravity = CVector(), float mass = showBodyMass,
                      float scale = showBodyScale)
        : CSoftObject(gravity, CVector(), scale, mass, showSpringStiffness, showSpringDamping, path.c_str()) {}
};

// Whether a mesh the reader accepts can make a soft body, and the programs' reading of the
// show's mesh, which ends the program on a mesh that cannot, as on a malformed one.
#pragma once
#include <string>

#include "softbody/CAscReader.h"

// Empty when a body can be made from the mesh, else what keeps it from making one: only a
// vertex beyond the reach where a face's area still fits a float. Any other mesh makes a body
// (no faces, either winding, open, flat), which the step keeps in finite space.
std::string softBodyMeshFault(const CAscReader& mesh);

// Both lists of the mesh at meshPath; a missing, unreadable or malformed file, or one that
// cannot make a body, ends the process with exit code 1 (see CAscReader.h).
CAscReader readBodyMesh(const char* meshPath);

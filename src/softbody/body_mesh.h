// Whether a mesh the reader accepts can make a soft body, and the programs' reading of the
// show's mesh, which ends the program on a mesh that cannot, as on a malformed one.
#pragma once
#include "softbody/CAscReader.h"

// Null when a body can be made from the mesh, else what keeps it from making one.
const char* softBodyMeshFault(const CAscReader& mesh);

// Both lists of the mesh at meshPath; a missing or malformed file, or one that cannot make a
// body, ends the process with exit code 1 and a one-line message on standard output.
CAscReader readBodyMesh(const char* meshPath);

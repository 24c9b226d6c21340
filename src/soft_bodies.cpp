// The two soft bodies, built from the mesh file while the program starts, before main runs:
// a missing or malformed mesh ends the program here, before any window opens.
#include "show_state.h"
#include "softbody/CSoftObject.h"

CSoftObject softBodyA(CVector(2, 0, 0), CVector(0, 0, 0), 0.5f, 1.0f, 121100, 110, "Objects/Objekt3.asc");
CSoftObject softBodyB(CVector(-2, 0, 0), CVector(0, 0, 0), 0.5f, 1.0f, 121100, 110, "Objects/Objekt3.asc");

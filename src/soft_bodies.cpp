// The two soft bodies, built from the mesh file while the program starts, before main runs:
// a missing or malformed mesh, or one that cannot make a body, ends the program here, before
// any window opens.
#include "softbody/show_bodies.h"

CSoftObject softBodyA = makeShowBody(ShowBody::A, showMeshFile);
CSoftObject softBodyB = makeShowBody(ShowBody::B, showMeshFile);

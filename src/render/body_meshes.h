// The soft bodies as triangle meshes: three vertices and three normals per triangle, in the
// body's own coordinates, rebuilt from scratch every soft-body frame.
#pragma once
#include "ofMesh.h"

class CSoftObject;

// Clears `mesh` (keeping its storage) and refills it from the body's triangles in list order.
void rebuildBodyMesh(ofMesh& mesh, const CSoftObject& body);

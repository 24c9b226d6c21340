// The materials of the soft-body scene at a show time: the bodies drift from red towards pale
// pink, the floor is black apart from its highlights.
#pragma once
#include "ofMaterial.h"

void setSceneMaterials(ofMaterial& bodyMaterial, ofMaterial& floorMaterial, float showTime);

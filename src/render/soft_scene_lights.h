// The soft-body scene's two lights, a point light and a spot light, both casting shadows.
// Nothing moves or recolours them after start-up.
#pragma once
#include "ofLight.h"
#include <memory>
#include <vector>

// Appends the point light and then the spot light, each placed and coloured, and sets the
// shadows of all lights.
void createSceneLights(std::vector<std::shared_ptr<ofLight>>& lights);

// The soft-body scene's two lights: a point light, recoloured and placed every soft-body
// frame, and a fixed spot light, both casting shadows.
#pragma once
#include "ofColor.h"
#include "ofLight.h"
#include <memory>
#include <vector>

// Appends the point light and then the spot light, and sets the shadows of all lights.
void createSceneLights(std::vector<std::shared_ptr<ofLight>>& lights);

// Places the point light (entry 0) and derives its colours from `lightColor`, which ends as
// (2, 2, 2, 0). The spot light is left as it is.
void updateSceneLights(std::vector<std::shared_ptr<ofLight>>& lights, ofColor& lightColor);

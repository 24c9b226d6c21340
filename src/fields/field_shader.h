// What both field shaders share: loading with the grid size, and one pass over the grid.
#pragma once
#include "ofShader.h"
#include <string>

// Loads and links a compute shader and hands it the grid size ("NX", "NY"). A missing or
// broken source leaves the shader unlinked, and its passes then change nothing.
void loadFieldShader(ofShader& shader, const std::string& path);

// One pass: "dt" and 64 x 36 work groups of 20 x 20, covering the grid once. The caller has
// bound the storage buffers.
void runFieldPass(const ofShader& shader, float dt);

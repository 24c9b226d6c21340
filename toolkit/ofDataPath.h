// Where asset paths point: every loader of the layer resolves a relative path against
// the data root, itself relative to the working directory. Absolute paths pass through.
// Use: ofSetDataPathRoot("../"); then ofToDataPath("data/a.png") gives "../data/a.png".
#pragma once
#include <string>

void ofSetDataPathRoot(const std::string& root);
std::string ofToDataPath(const std::string& path);

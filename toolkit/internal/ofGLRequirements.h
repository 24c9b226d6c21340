// What the layer calls of OpenGL, and where a driver offers each part: from a core version on, or
// as an extension of an older one. The window's start-up check reads the context's version and
// extensions against this and ends the program with one line naming what is missing, rather than
// letting the first call the driver lacks abort inside the GL loader.
// Use: const std::string missing = ofMissingGLFeatures(versionString, extensionNames);
//      if (!missing.empty()) { report it }
#pragma once
#include <string>
#include <vector>

// Empty when a context of this GL_VERSION string and these extensions has everything the layer
// calls; otherwise one line saying what is needed and what the driver lacks of it.
std::string ofMissingGLFeatures(const std::string& version, const std::vector<std::string>& extensions);

#include "ofGLRequirements.h"
#include <algorithm>
#include <cstdio>

namespace {
// The layer's programs are GLSL 4.10: below that no extension helps.
constexpr int lowestVersion = 41;

// Each part the layer calls beyond 4.1, the version that has it, and its extension.
struct Feature {
    int version;  // major * 10 + minor
    const char* extension;
};
const Feature features[] = {
    {42, "GL_ARB_shader_image_load_store"},      // image units
    {43, "GL_ARB_compute_shader"},               // the fields' passes
    {43, "GL_ARB_shader_storage_buffer_object"}, // the fields' buffers
    {45, "GL_ARB_direct_state_access"},          // every texture, buffer, frame buffer and mesh
};

// "4.4 (Core Profile) Mesa 23.2.1" or "4.6.0 NVIDIA 535.54" as 44 or 46; 0 for anything else,
// an OpenGL ES context's among them.
int versionNumber(const std::string& version) {
    int major = 0, minor = 0;
    if (std::sscanf(version.c_str(), "%d.%d", &major, &minor) != 2 || major < 0 || minor < 0 || minor > 9) return 0;
    return major * 10 + minor;
}

std::string needed() {
    int highest = lowestVersion;
    std::string extensions;
    for (const Feature& f : features) {
        highest = std::max(highest, f.version);
        extensions += (extensions.empty() ? "" : ", ") + std::string(f.extension);
    }
    return "OpenGL " + std::to_string(highest / 10) + "." + std::to_string(highest % 10) + " is needed, or " +
           std::to_string(lowestVersion / 10) + "." + std::to_string(lowestVersion % 10) + " with " + extensions;
}
}  // namespace

std::string ofMissingGLFeatures(const std::string& version, const std::vector<std::string>& extensions) {
    const int offered = versionNumber(version);
    std::string lacking;
    if (offered < lowestVersion) {
        lacking = "below " + std::to_string(lowestVersion / 10) + "." + std::to_string(lowestVersion % 10);
    } else {
        for (const Feature& f : features) {
            if (offered >= f.version || std::find(extensions.begin(), extensions.end(), f.extension) != extensions.end())
                continue;
            lacking += (lacking.empty() ? "without " : ", ") + std::string(f.extension);
        }
    }
    if (lacking.empty()) return "";
    return needed() + "; the driver offers \"" + version + "\", " + lacking;
}

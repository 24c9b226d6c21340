/*
 * Compares each field shader file byte for byte with the array built into the program and lists
 * the paths that differ, reading the files afresh on every call.
 */
#include "fields/field_shader_files.h"
#include "built_field_shaders.h"
#include "ofDataPath.h"
#include "show_assets.h"
#include <fstream>
#include <iterator>

namespace {
bool fileHolds(const std::string& path, const unsigned char* bytes, unsigned long size) {
    // Binary mode, since translated line endings would make an unchanged file differ.
    std::ifstream file(ofToDataPath(path), std::ios::binary);
    if (!file) return false;
    const std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The explicit size keeps zero bytes in the comparison.
    return content == std::string(reinterpret_cast<const char*>(bytes), size);
}
}  // namespace

std::vector<std::string> fieldShadersNotAsBuilt() {
    std::vector<std::string> changed;
    if (!fileHolds(reactionDiffusionShaderPath, builtReactionDiffusionShader, builtReactionDiffusionShaderSize))
        changed.push_back(reactionDiffusionShaderPath);
    if (!fileHolds(smoothLifeShaderPath, builtSmoothLifeShader, builtSmoothLifeShaderSize))
        changed.push_back(smoothLifeShaderPath);
    return changed;
}

/*
 * Compares the two shader files on disk with the copies built into the program, stopping at the
 * first that differs.
 */
#include "fields/field_shader_files.h"
#include "built_field_shaders.h"
#include "ofDataPath.h"
#include <fstream>
#include <iterator>
#include <string>

namespace {
bool fileHolds(const std::string& path, const unsigned char* bytes, unsigned long size) {
    // Binary mode keeps line endings untranslated, which could otherwise make an identical file
    // compare as different.
    std::ifstream file(ofToDataPath(path), std::ios::binary);
    if (!file) return false;
    const std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // The explicit size means the array needs no terminator and may contain zero bytes.
    return content == std::string(reinterpret_cast<const char*>(bytes), size);
}
}  // namespace

bool fieldShadersAsBuilt() {
    return fileHolds("data/GS.cs", builtReactionDiffusionShader, builtReactionDiffusionShaderSize) &&
           fileHolds("data/smooth3gol2.cs", builtSmoothLifeShader, builtSmoothLifeShaderSize);
}

#include "fields/field_path.h"
#include <algorithm>
#include <cctype>

bool isSoftwareRenderer(const std::string& glRenderer) {
    std::string name = glRenderer;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* software : {"llvmpipe", "softpipe", "swiftshader", "software renderer", "basic render driver", "gdi generic"})
        if (name.find(software) != std::string::npos) return true;
    return false;
}

FieldPath chooseFieldPath(FieldPathRequest request, const std::string& glRenderer, bool shadersAsBuilt) {
    switch (request) {
    case FieldPathRequest::Gpu: return FieldPath::Gpu;
    case FieldPathRequest::Cpu: return FieldPath::Cpu;
    case FieldPathRequest::Auto: break;
    }
    return isSoftwareRenderer(glRenderer) && shadersAsBuilt ? FieldPath::Cpu : FieldPath::Gpu;
}

bool fieldPathRequestNamed(const std::string& name, FieldPathRequest& request) {
    if (name == "auto") request = FieldPathRequest::Auto;
    else if (name == "gpu") request = FieldPathRequest::Gpu;
    else if (name == "cpu") request = FieldPathRequest::Cpu;
    else return false;
    return true;
}

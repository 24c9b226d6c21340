/*
 * Turns a typed name into a path request, and a request plus the renderer kind into the path the
 * fields run on.
 */
#include "fields/field_path.h"

FieldPath chooseFieldPath(FieldPathRequest request, RendererKind renderer) {
    switch (request) {
    case FieldPathRequest::Gpu: return FieldPath::Gpu;
    case FieldPathRequest::Cpu: return FieldPath::Cpu;
    case FieldPathRequest::Auto: break;
    }
    return renderer == RendererKind::Software ? FieldPath::Cpu : FieldPath::Gpu;
}

bool fieldPathRequestNamed(const std::string& name, FieldPathRequest& request) {
    // The match is exact and case-sensitive, so "CPU" or an empty name returns false.
    if (name == "auto") request = FieldPathRequest::Auto;
    else if (name == "gpu") request = FieldPathRequest::Gpu;
    else if (name == "cpu") request = FieldPathRequest::Cpu;
    else return false;
    return true;
}

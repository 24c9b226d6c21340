#include "renderer_kind.h"
#include "ofGL.h"
#include <algorithm>
#include <cctype>

namespace {
// Words in the names software renderers give, lower case: Mesa's llvmpipe and softpipe (also
// under zink or D3D12), its old swrast "Software Rasterizer", Google's SwiftShader, Apple's
// "Software Renderer", Windows' "GDI Generic" and WARP's "Basic Render Driver".
const char* const softwareRendererWords[] = {"llvmpipe",          "softpipe",          "software rasterizer",
                                             "swiftshader",       "software renderer", "gdi generic",
                                             "basic render driver"};
}  // namespace

RendererKind rendererKindOf(const std::string& glRenderer) {
    std::string name = glRenderer;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* word : softwareRendererWords)
        if (name.find(word) != std::string::npos) return RendererKind::Software;
    return RendererKind::GraphicsCard;
}

RendererKind currentRendererKind() {
    const GLubyte* name = glGetString(GL_RENDERER);
    return rendererKindOf(name ? reinterpret_cast<const char*>(name) : "");
}

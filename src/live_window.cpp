#include "live_window.h"
#include <algorithm>
#include <cctype>

namespace {
// Words in the names that software renderers give (Mesa's llvmpipe and softpipe, its old
// swrast "Software Rasterizer", Windows' "GDI Generic" and WARP's "Basic Render Driver",
// Apple's "Software Renderer"), lower case.
const char* const softwareRendererWords[] = {"llvmpipe", "softpipe", "software rasterizer", "gdi generic",
                                             "basic render driver", "software renderer"};
}  // namespace

int liveWindowSamples(const std::string& renderer) {
    std::string name = renderer;
    std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
    for (const char* word : softwareRendererWords)
        if (name.find(word) != std::string::npos) return 0;
    return showWindowSettings().numSamples;
}

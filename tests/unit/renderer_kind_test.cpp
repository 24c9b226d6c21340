// The renderer's kind from its GL_RENDERER name, and the choices that follow it: the live
// window's samples and where the fields run when nothing is forced.
#include "fields/field_path.h"
#include "live_window.h"
#include "renderer_kind.h"
#include <gtest/gtest.h>

namespace {
// The names pin down the matching: case does not count (LLVMPIPE), a software name may sit inside
// a longer one (zink over llvmpipe), and LLVM alone is not enough, since the radeonsi name carries
// it and is still a card. An empty name counts as a graphics card.
TEST(RendererKind, SoftwareRenderersByNameAndWhatFollows) {
    const struct {
        const char* renderer;
        RendererKind kind;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", RendererKind::Software},
        {"LLVMPIPE", RendererKind::Software},
        {"softpipe", RendererKind::Software},
        {"Software Rasterizer", RendererKind::Software},
        {"Google SwiftShader", RendererKind::Software},
        {"Apple Software Renderer", RendererKind::Software},
        {"GDI Generic", RendererKind::Software},
        {"D3D12 (Microsoft Basic Render Driver)", RendererKind::Software},
        {"zink Vulkan 1.3(llvmpipe (LLVM 15.0.6, 256 bits) (MESA_LLVMPIPE))", RendererKind::Software},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", RendererKind::GraphicsCard},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", RendererKind::GraphicsCard},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", RendererKind::GraphicsCard},
        {"Apple M1", RendererKind::GraphicsCard},
        {"", RendererKind::GraphicsCard},
    };
    for (const auto& c : cases) {
        const bool software = c.kind == RendererKind::Software;
        EXPECT_EQ(rendererKindOf(c.renderer), c.kind) << c.renderer;
        // Samples and field path are both checked against the expected kind, not against the kind
        // the code returned, so one wrongly sorted name shows up in each check that depends on it.
        EXPECT_EQ(liveWindowSamples(c.renderer), software ? 0 : 4) << c.renderer;
        EXPECT_EQ(chooseFieldPath(FieldPathRequest::Auto, rendererKindOf(c.renderer)),
                  software ? FieldPath::Cpu : FieldPath::Gpu)
            << c.renderer;
    }
}
}  // namespace

// The live window's multisampling for the renderer it runs on, by the renderer's name (the
// window as it opens: tests/gl/live_window_samples_test.cpp).
#include "live_window.h"
#include <gtest/gtest.h>

namespace {
struct RendererCase {
    const char* renderer;
    int samples;
};

TEST(LiveWindowSamples, SoftwareRenderersDrawWithoutSamplesAndOthersKeepFour) {
    const RendererCase cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 0},
        {"softpipe", 0},
        {"Software Rasterizer", 0},
        {"zink Vulkan 1.3(llvmpipe (LLVM 15.0.6, 256 bits) (MESA_LLVMPIPE))", 0},
        {"D3D12 (Microsoft Basic Render Driver)", 0},
        {"GDI Generic", 0},
        {"Apple Software Renderer", 0},
        {"LLVMPIPE", 0},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", 4},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", 4},
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", 4},
        {"Apple M1", 4},
        {"", 4},
    };
    for (const RendererCase& c : cases) EXPECT_EQ(liveWindowSamples(c.renderer), c.samples) << c.renderer;
}
}  // namespace

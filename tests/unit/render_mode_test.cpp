// The render mode: what the renderer's kind and the fields' request decide together.
#include "render_mode.h"
#include <gtest/gtest.h>

namespace {
TEST(RenderMode, TheLeanSceneAndTheSkippedClearFollowTheProcessorPath) {
    constexpr RendererKind software = RendererKind::Software, card = RendererKind::GraphicsCard;
    const struct {
        RendererKind renderer;
        FieldPathRequest request;
        FieldPath path;
        int liveSamples;
        bool leanScene;
        bool automaticClear;
    } cases[] = {
        {software, FieldPathRequest::Auto, FieldPath::Cpu, 0, true, false},
        {software, FieldPathRequest::Gpu, FieldPath::Gpu, 0, false, true},  // the scene as a card draws it
        {card, FieldPathRequest::Auto, FieldPath::Gpu, 4, false, true},
        {card, FieldPathRequest::Cpu, FieldPath::Cpu, 4, false, false},  // lean only on a software renderer
    };
    for (const auto& c : cases) {
        const RenderMode mode = renderModeFor(c.renderer, c.request);
        const std::string label =
            std::to_string(static_cast<int>(c.renderer)) + " asked " + std::to_string(static_cast<int>(c.request));
        EXPECT_EQ(mode.fieldPath, c.path) << label;
        EXPECT_EQ(mode.liveWindowSamples, c.liveSamples) << label;
        EXPECT_EQ(mode.leanScene, c.leanScene) << label;
        EXPECT_EQ(mode.automaticClear, c.automaticClear) << label;
    }
}
}  // namespace

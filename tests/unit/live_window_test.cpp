// The live window's settings: the show's, with the samples chosen by the renderer's kind
// (the names: renderer_kind_test.cpp).
#include "live_window.h"
#include <gtest/gtest.h>

namespace {
TEST(LiveWindowSamples, LiveSettingsAreTheShowWindowsWithTheRendererChoice) {
    const ofGLWindowSettings live = liveWindowSettings();
    const ofGLWindowSettings show = showWindowSettings();
    EXPECT_EQ(live.numSamples, show.numSamples);
    EXPECT_EQ(live.width, show.width);
    EXPECT_EQ(live.windowMode, show.windowMode);
    ASSERT_TRUE(live.samplesForRenderer);
    EXPECT_EQ(live.samplesForRenderer("llvmpipe (LLVM 15.0.6, 256 bits)"), 0);
    EXPECT_FALSE(show.samplesForRenderer);
}
}  // namespace

// The capture's window is the show's window with the capture's overrides: what the show asks of
// the GL context (version, multisampling) carries over, so a capture draws what the show draws.
#include "capture_window.h"
#include "show_window.h"
#include <gtest/gtest.h>

namespace {
TEST(CaptureWindow, IsTheShowsWindowHiddenPlainAndAtTheCapturesSize) {
    const ofGLWindowSettings show = showWindowSettings();
    const ofGLWindowSettings capture = captureWindowSettings(1280, 720);
    EXPECT_EQ(capture.width, 1280);
    EXPECT_EQ(capture.height, 720);
    EXPECT_TRUE(capture.sizeSet);
    EXPECT_FALSE(capture.visible);
    EXPECT_EQ(capture.windowMode, OF_WINDOW);
    EXPECT_EQ(capture.glVersionMajor, show.glVersionMajor);
    EXPECT_EQ(capture.glVersionMinor, show.glVersionMinor);
    EXPECT_EQ(capture.numSamples, show.numSamples);
    EXPECT_EQ(capture.title, show.title);
}
}  // namespace

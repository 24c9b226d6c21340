// The live window as it opens: on a software renderer (Mesa's llvmpipe, here) without
// multisampling, where the show's own window settings, which the capture keeps, get the four
// samples they ask for. Each window opens in a child process: a program has one window, and
// this one's is the GL tests' hidden window.
#include "live_window.h"
#include <epoxy/gl.h>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {
int samplesOfAWindowWith(const ofGLWindowSettings& settings) {
    const auto window = ofCreateWindow(settings);
    GLint samples = -1;
    glGetIntegerv(GL_SAMPLES, &samples);
    return samples;
}

TEST(LiveWindowSamples, LiveSettingsAreTheShowWindowsWithTheRendererChoice) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(std::exit(samplesOfAWindowWith(showWindowSettings())), testing::ExitedWithCode(4), "");
    EXPECT_EXIT(std::exit(samplesOfAWindowWith(liveWindowSettings())), testing::ExitedWithCode(0), "");
}
}  // namespace

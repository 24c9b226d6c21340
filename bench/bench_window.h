// The hidden window a GL benchmark draws in, opened once per program. The environment variable
// `samplesVariable`, when set, chooses the multisampling (the show's window asks for 4).
#pragma once
#include "ofAppRunner.h"
#include "ofGraphics.h"
#include <cstdlib>

inline void openBenchWindow(int width, int height, const char* samplesVariable) {
    static const auto window = [&] {
        ofGLWindowSettings settings;
        settings.setSize(width, height);
        settings.visible = false;
        if (const char* samples = std::getenv(samplesVariable)) settings.numSamples = std::atoi(samples);
        auto w = ofCreateWindow(settings);
        ofEnableAlphaBlending();
        return w;
    }();
    (void)window;
}

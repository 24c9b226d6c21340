// The hidden window every GL test draws in. GL names belong to the context that made them,
// so the whole test program shares one window, opened by the first test that asks.
#pragma once
#include "ofAppRunner.h"
#include "ofGraphics.h"

inline void openTestWindow() {
    static const auto window = [] {
        ofGLWindowSettings settings;
        settings.setSize(64, 64);
        settings.visible = false;
        auto w = ofCreateWindow(settings);
        ofEnableAlphaBlending();
        return w;
    }();
    (void)window;
}

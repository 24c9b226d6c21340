/*
 * Turns the show time into the bodies' shade and the closing slide's place and opacity, keeping
 * nothing between calls.
 */
#include "render/soft_scene_timeline.h"
#include "render/easing.h"
#include "phase_table.h"
#include <algorithm>

float bodyShadeAt(float showTime) {
    // The slope is taken in float, the rest in double and rounded once.
    const float slope = (showTime - 252.5f) / 25;
    return static_cast<float>(slope * 0.5 + 0.2);
}

ClosingSlide closingSlideAt(float showTime, int screenWidth) {
    ClosingSlide slide;
    const float slideStart = softSceneEnd - 10;
    // Both ends are excluded: with the end at 268 s, the slide shows between 258 and 268 s.
    if (!(slideStart < showTime && showTime < softSceneEnd)) return slide;
    const float x = (showTime - slideStart) / 10;
    if (!(x > 0)) return slide;
    const float f = std::clamp(exponentialEaseOut(std::min(1.f, x)), 0.f, 1.f);
    slide.visible = true;
    // Fades from 127, half opaque, down to 0 as f goes from 0 to 1.
    slide.alpha = static_cast<int>((1 - f) * 255 * 0.5f);
    // The first two divisions are whole-number ones. At a width of 3840, x moves from 240 + 1920 =
    // 2160 to 2040.
    slide.x = screenWidth / 16 + screenWidth / 2 - screenWidth * f / 32;
    return slide;
}

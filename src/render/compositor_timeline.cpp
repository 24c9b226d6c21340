/*
 * Evaluates the show's fixed schedule at a given time: an ordered table picks the close-up, time
 * windows add up the screen turns, and eased curves place and fade the overlays. Nothing is kept
 * between calls, so the functions can be asked in any order and for any time.
 */
#include "compositor_timeline.h"
#include "easing.h"
#include "phase_table.h"
#include <algorithm>

namespace {
// First row whose end lies after t wins; past the last row the whole field shows.
struct CloseUpRow {
    double until;
    bool enlarged;
    FieldCloseUp source;
};

// Rows must stay in rising order of `until`: 136 s passes the first four and takes the 240 x 135
// source.
const CloseUpRow closeUpTable[] = {
    {51.5, false, {}},
    {67.4, true, {599.43665f, 321.81818f, 295, 166}},
    {88.75, true, {480, 261.2903f, 960, 540}},
    {135, false, {}},
    {137, true, {599.43665f, 321.81818f, 240, 135}},
    {140, false, {}},
    {143, true, {462.4366f, 540, 240, 135}},
};
}  // namespace

bool closeUpAt(float t, FieldCloseUp& closeUp) {
    for (const CloseUpRow& row : closeUpTable) {
        if (t < row.until) {
            // Left untouched when false: fieldPlacementAt presets the whole field and relies on
            // it.
            if (row.enlarged) closeUp = row.source;
            return row.enlarged;
        }
    }
    return false;
}

ScreenTurns screenTurnsAt(float showTime) {
    // Angles and scales in double precision, as the timings were tuned with them.
    const double t = showTime;
    ScreenTurns result;
    auto add = [&result](double degrees, double scale) {
        // No bounds check: `turns` holds two, so no three windows may hold at once.
        result.turns[result.count++] = {static_cast<float>(degrees), static_cast<float>(scale)};
    };
    if (t > 67.4 && t < 88.75) add((t - 67.4) * 0.25, 1 + (t - 67.4) * 0.25 / 21.5);
    if (t > 88.75 && t < smoothLifeStart) add(-(t - 88.75) * 0.25, 1 + (t - 88.75) * 0.25 / 21.5);
    if (t > smoothLifeStart && t < secondReactionDiffusionStart)
        add(t * 1.25, 1 + (t - smoothLifeStart) * 0.005 / 21.5);
    if (t > 131 && t < 185) add(-(t - 131) * 0.15, 1 + (t - 135) * 0.15 / 21.5);
    // Carries on from the window before: near 185 s both give about -8.1 degrees and a scale of
    // 1.35.
    if (t > 185 && t < 255)
        add((t - 185) * 0.35 - (t - 131) * 0.15, 1 + (t - 135) * 0.15 / 21.5 - (t - 185) * 0.29 / 21.5);
    return result;
}

bool letterboxBarsAt(float t) { return t < smoothLifeStart || t > secondReactionDiffusionStart; }

IntroSlides introSlidesAt(float t, int screenWidth) {
    IntroSlides slides;
    if (!(t > 0 && t < 43)) return slides;
    const float fadeIn = quarticEaseInOut(t / 43);
    const float fadeOutProgress = (t - 33) / 3;
    const float fadeOut = fadeOutProgress > 0 ? quarticEaseInOut(std::min(1.f, fadeOutProgress)) : 0.f;
    const float alpha = std::clamp(std::max(0.f, fadeIn) - std::max(0.f, fadeOut), 0.f, 1.f);
    const float slideIn = std::clamp(exponentialEaseOut(std::min(1.f, t / 33)), 0.f, 1.f);
    // Before 33 s the curve is negative and the clamp holds the slides still.
    const float drift = std::clamp(exponentialEaseOut(std::min(1.f, (t - 33) / 10)), 0.f, 1.f);
    // At a width of 1280 the left slide goes from -80 to 0, then drifts back out to -4; the right
    // one mirrors it.
    const int travel = screenWidth / 16;
    slides.visible = true;
    slides.alpha = static_cast<int>(alpha * 255);
    slides.leftX = travel * slideIn - travel - drift * screenWidth / 320;
    slides.rightX = travel - slideIn * travel + drift * screenWidth / 320;
    return slides;
}

TitleOverlay titleAt(float t) {
    TitleOverlay title;
    if (!(t > 88.75)) return title;
    title.visible = true;
    // At 89.25 s this gives 127; from 89.75 s it stays 0 while `visible` remains true.
    title.alpha = static_cast<int>((1 - std::min(1.0, t - 88.75)) * 255);
    return title;
}

// What the soft-body scene shows at a show time: the bodies' colour value and the closing
// slide that slides in and fades over the last ten seconds of the first window. Plain
// functions of the time and the screen size.
#pragma once

// The green and blue of the bodies' colour (red stays 0.7): about 0 at 242.5 s, rising
// linearly to 0.65 at 275 s, unclamped.
float bodyShadeAt(float showTime);

// The closing slide, drawn over the whole screen at (x, 0) with white of `alpha`.
struct ClosingSlide {
    bool visible = false;
    int alpha = 0;  // 0..255
    float x = 0;
};
ClosingSlide closingSlideAt(float showTime, int screenWidth);

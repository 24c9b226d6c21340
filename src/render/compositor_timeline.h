// What the compositor shows at a show time: which part of the field is enlarged, how the
// screen turns and zooms, whether the letterbox bars are drawn, and the overlays' alpha
// and positions. Plain functions of the time and the screen size.
#pragma once

// The close-ups stretch their source over this fixed target, of which the frame buffer
// keeps the top-left third: the same texels show whatever the screen size.
constexpr float closeUpTargetWidth = 3840;
constexpr float closeUpTargetHeight = 2160;

// A source rectangle of the field, in texels.
struct FieldCloseUp {
    float x, y, width, height;
};

// The close-up of the moment; false when the whole field is shown.
bool closeUpAt(float showTime, FieldCloseUp& closeUp);

// One turn about the screen's centre by `degrees` with a zoom by `scale`.
struct ScreenTurn {
    float degrees;
    float scale;
};

// The windows that hold at this time, in the order they are applied (at most two: the
// third and fourth windows overlap).
struct ScreenTurns {
    int count = 0;
    ScreenTurn turns[2] = {};
};
ScreenTurns screenTurnsAt(float showTime);

bool letterboxBarsAt(float showTime);

// The two intro slides: the left one comes in from the left, the right one from the right.
struct IntroSlides {
    bool visible = false;
    int alpha = 0;  // 0..255
    float leftX = 0;
    float rightX = 0;
};
IntroSlides introSlidesAt(float showTime, int screenWidth);

// The title picture: drawn after 88.75 s, fading out over one second.
struct TitleOverlay {
    bool visible = false;
    int alpha = 0;  // 0..255
};
TitleOverlay titleAt(float showTime);

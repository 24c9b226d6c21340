// Where a fullscreen window goes, from what could be read of the default display: its bounds;
// where they cannot be read, its current mode at the display's origin; failing that too, the
// requested size there. Without a window manager a window keeps exactly this rectangle, so it
// must be the monitor's own. The drawable's size, read after the window is made, is the
// screen size in every case.
// Use: ofWindowRect place = ofPlaceFullscreenWindow(readings, settings.width, settings.height);
#pragma once

struct ofWindowRect {
    int x = 0, y = 0, w = 0, h = 0;
    bool operator==(const ofWindowRect& o) const { return x == o.x && y == o.y && w == o.w && h == o.h; }
};

// What SDL told of the display; a reading that failed (or gave an empty size) is unset.
struct ofDisplayReadings {
    bool boundsRead = false;
    ofWindowRect bounds;
    bool modeRead = false;
    int modeWidth = 0, modeHeight = 0;
};

ofWindowRect ofPlaceFullscreenWindow(const ofDisplayReadings& display, int requestedWidth, int requestedHeight);

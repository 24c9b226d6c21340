/*
 * Picks the first usable rectangle, passing over a reading marked as read whose width or height is
 * not positive.
 */
#include "ofWindowPlace.h"

ofWindowRect ofPlaceFullscreenWindow(const ofDisplayReadings& display, int requestedWidth, int requestedHeight) {
    if (display.boundsRead && display.bounds.w > 0 && display.bounds.h > 0) return display.bounds;
    // The default display's origin is the desktop's: (0, 0).
    if (display.modeRead && display.modeWidth > 0 && display.modeHeight > 0)
        return {0, 0, display.modeWidth, display.modeHeight};
    return {0, 0, requestedWidth, requestedHeight};
}

// Where the fullscreen window goes for each thing the display lets the layer read.
#include "internal/ofWindowPlace.h"
#include <gtest/gtest.h>
#include <ostream>

// Kept in the global namespace with ofWindowRect: GoogleTest finds a printer by argument-dependent
// lookup, which would not see one inside the unnamed namespace below.
static std::ostream& operator<<(std::ostream& out, const ofWindowRect& r) {
    return out << r.w << "x" << r.h << " at (" << r.x << ", " << r.y << ")";
}

namespace {
struct PlaceCase {
    const char* name;
    ofDisplayReadings display;
    ofWindowRect place;
};

TEST(FullscreenWindow, CoversTheDisplayAsFarAsItCanBeRead) {
    ofDisplayReadings bounds, secondMonitor, modeOnly, emptyBounds, nothing, emptyMode;
    bounds.boundsRead = true;
    bounds.bounds = {0, 0, 1280, 720};
    bounds.modeRead = true;
    bounds.modeWidth = 1280;
    bounds.modeHeight = 720;
    // The mode stays unread here, so the offset 1920 and the size can come from the bounds alone.
    secondMonitor.boundsRead = true;
    secondMonitor.bounds = {1920, 0, 2560, 1440};
    modeOnly.modeRead = true;
    modeOnly.modeWidth = 1366;
    modeOnly.modeHeight = 768;
    // Copied only after modeOnly is filled in, so the 1366x768 mode is there to fall back on.
    emptyBounds = modeOnly;
    emptyBounds.boundsRead = true;  // read, but nothing in it
    // The flag is set but width and height keep their defaults: a successful read alone must not
    // be enough.
    emptyMode.modeRead = true;
    const PlaceCase cases[] = {
        {"the display's bounds", bounds, {0, 0, 1280, 720}},
        {"bounds away from the origin", secondMonitor, {1920, 0, 2560, 1440}},
        {"bounds unreadable: the current mode at the origin", modeOnly, {0, 0, 1366, 768}},
        {"empty bounds: the current mode", emptyBounds, {0, 0, 1366, 768}},
        {"nothing readable: the requested size at the origin", nothing, {0, 0, 3840, 2160}},
        {"an empty mode: the requested size", emptyMode, {0, 0, 3840, 2160}},
    };
    // The requested 3840x2160 matches no reading above, so a result of that size can only be the
    // last fallback.
    for (const PlaceCase& c : cases) EXPECT_EQ(ofPlaceFullscreenWindow(c.display, 3840, 2160), c.place) << c.name;
}
}  // namespace

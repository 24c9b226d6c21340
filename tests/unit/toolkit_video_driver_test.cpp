// A window meant to be seen must not land on a driver that shows nothing because the display
// was busy for a moment; a driver asked for by name, or no display at all, is left as it is.
#include "internal/ofVideoDriver.h"
#include <gtest/gtest.h>

namespace {
struct DriverCase {
    const char* inUse;
    const char* askedFor;
    bool displayNamed;
    bool missed;
};

TEST(VideoDriver, MissedTheDisplayOnlyWhenANamedDisplayWasPassedOver) {
    const DriverCase cases[] = {
        {"x11", nullptr, true, false},
        {"wayland", nullptr, true, false},
        {"offscreen", nullptr, true, true},    // the X server was resetting
        {"dummy", nullptr, true, true},
        {"offscreen", "", true, true},         // an empty variable asks for nothing
        {"offscreen", "offscreen", true, false},  // asked for: a capture, a benchmark
        {"offscreen", "offscreen,x11", true, false},
        {"offscreen", nullptr, false, false},  // no display to wait for
        {nullptr, nullptr, true, false},
    };
    for (const DriverCase& c : cases) {
        SCOPED_TRACE(std::string(c.inUse ? c.inUse : "(none)") + " asked " + (c.askedFor ? c.askedFor : "(unset)") +
                     (c.displayNamed ? " with a display" : " without a display"));
        EXPECT_EQ(ofVideoDriverMissedTheDisplay(c.inUse, c.askedFor, c.displayNamed), c.missed);
    }
}
}  // namespace

// A window meant to be seen must not land on a driver that shows nothing because the display
// was busy for a moment, nor give up on a display that did not answer once; a driver asked for
// by name, a hidden window, or no display at all is taken as it is, and a failure there is final.
#include "internal/ofVideoDriver.h"
#include <gtest/gtest.h>

#include <string>

namespace {
struct DriverCase {
    ofVideoDriverFacts facts;
    ofVideoDriverVerdict verdict;
};

std::string describe(const ofVideoDriverFacts& f) {
    return std::string(f.opened ? "opened " : "failed ") + (f.driverInUse ? f.driverInUse : "(none)") + " asked " +
           (f.driverAskedFor ? "'" + std::string(f.driverAskedFor) + "'" : "(unset)") +
           (f.displayNamed ? " with a display" : " without a display") + (f.visible ? ", visible" : ", hidden");
}

TEST(VideoDriver, WaitsOnlyForANamedDisplayAWindowMeantToBeSeenWasPassedOver) {
    using V = ofVideoDriverVerdict;
    const DriverCase cases[] = {
        {{true, true, "x11", nullptr, true}, V::Use},
        {{true, true, "wayland", nullptr, true}, V::Use},
        {{true, true, "offscreen", nullptr, true}, V::TryAgain},  // the X server was resetting
        {{true, true, "dummy", nullptr, true}, V::TryAgain},
        {{true, true, "offscreen", "", true}, V::TryAgain},  // an empty variable asks for nothing
        {{false, true, nullptr, nullptr, true}, V::TryAgain},  // the display turned SDL away
        {{true, true, "offscreen", "offscreen", true}, V::Use},  // asked for: a capture, a benchmark
        {{true, true, "offscreen", "offscreen,x11", true}, V::Use},
        {{false, true, nullptr, "x11", true}, V::GiveUp},
        {{true, true, "offscreen", nullptr, false}, V::Use},  // no display to wait for
        {{false, true, nullptr, nullptr, false}, V::GiveUp},
        {{true, false, "offscreen", nullptr, true}, V::Use},  // a hidden window shows nothing anyway
        {{false, false, nullptr, nullptr, true}, V::GiveUp},
    };
    for (const DriverCase& c : cases) {
        SCOPED_TRACE(describe(c.facts));
        EXPECT_EQ(ofJudgeVideoDriver(c.facts), c.verdict);
    }
}
}  // namespace

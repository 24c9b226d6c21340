#include "ofVideoDriver.h"
#include <cstring>

namespace {
// A driver whose windows appear on no screen.
bool showsNothing(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
                      std::strcmp(driver, "evdev") == 0);
}
}  // namespace

ofVideoDriverVerdict ofJudgeVideoDriver(const ofVideoDriverFacts& f) {
    const bool asked = f.driverAskedFor && *f.driverAskedFor;
    // Only a display named for a window meant to be seen is worth waiting for: a driver asked
    // for by name, or no display at all, is taken as it is.
    const bool mayWait = f.visible && f.displayNamed && !asked;
    if (f.opened && !(mayWait && showsNothing(f.driverInUse))) return ofVideoDriverVerdict::Use;
    return mayWait ? ofVideoDriverVerdict::TryAgain : ofVideoDriverVerdict::GiveUp;
}

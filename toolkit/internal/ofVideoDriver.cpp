#include "ofVideoDriver.h"
#include <cstring>

bool ofVideoDriverShowsNothing(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0 ||
                      std::strcmp(driver, "evdev") == 0);
}

bool ofVideoDriverMissedTheDisplay(const char* driverInUse, const char* driverAskedFor, bool displayNamed) {
    const bool asked = driverAskedFor && *driverAskedFor;
    return displayNamed && !asked && ofVideoDriverShowsNothing(driverInUse);
}

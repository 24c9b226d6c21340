/*
 * Looks a switch up in the environment afresh at each call; a variable set to nothing counts as
 * unset.
 */
#include "ofDebugSwitches.h"
#include <cstdlib>
#include <cstring>

const char* ofDebugSwitchValue(const ofDebugSwitch& debugSwitch) {
    const char* value = std::getenv(debugSwitch.name);
    return value && *value ? value : nullptr;
}

bool ofDebugSwitchOn(const ofDebugSwitch& debugSwitch) {
    const char* value = ofDebugSwitchValue(debugSwitch);
    return value && std::strcmp(value, debugSwitch.value) == 0;
}

// The GL tests run however they are started (ctest, or the program by hand) with GL's error
// reports on, where any GL error aborts the program, on SDL's offscreen video driver and
// without a sound device. A variable already set is left as it is.
#include "internal/ofDebugSwitches.h"
#include <cstdlib>

namespace {
const bool environmentSet = [] {
    setenv(ofGLDebugSwitch.name, ofGLDebugSwitch.value, 0);
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    return true;
}();
}  // namespace

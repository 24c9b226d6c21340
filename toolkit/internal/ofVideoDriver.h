// Whether a window can go on with the video driver SDL opened. Where a display is named and no
// driver is asked for, SDL moves on to its offscreen driver when that display does not answer at
// the moment it looks: a bare X server (a kiosk's, a test's) resets as its last client leaves
// and turns clients away meanwhile, and SDL's own check of the display is such a client. A
// window meant to be seen would then show nothing while the program ran on, so the caller tries
// the display again; so it does when SDL could not open video at all.
// Use: switch (ofJudgeVideoDriver({opened, visible, SDL_GetCurrentVideoDriver(),
//                                  getenv("SDL_VIDEODRIVER"), displayNamed})) { ... }
#pragma once

struct ofVideoDriverFacts {
    bool opened;                 // SDL_Init's video came up
    bool visible;                // the window is meant to be seen
    const char* driverInUse;     // SDL's current driver, or null
    const char* driverAskedFor;  // SDL_VIDEODRIVER, or null
    bool displayNamed;           // DISPLAY or WAYLAND_DISPLAY set
};

enum class ofVideoDriverVerdict { Use, TryAgain, GiveUp };

ofVideoDriverVerdict ofJudgeVideoDriver(const ofVideoDriverFacts& facts);

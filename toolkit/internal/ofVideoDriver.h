// Whether SDL's video driver can show a window meant to be seen. Where a display is named and
// no driver is asked for, SDL moves on to its offscreen driver when that display does not answer
// at the moment it looks: a bare X server (a kiosk's, a test's) resets as its last client leaves
// and turns clients away meanwhile, and SDL's own check of the display is such a client. The
// window then shows nothing while the program runs on, so the caller tries the display again.
// Use: if (ofVideoDriverMissedTheDisplay(SDL_GetCurrentVideoDriver(), getenv("SDL_VIDEODRIVER"),
//                                        displayNamed)) { SDL_QuitSubSystem(...); try again; }
#pragma once

// A driver whose windows appear on no screen.
bool ofVideoDriverShowsNothing(const char* driver);

// True when the driver in use shows nothing although a display is named and no driver was asked
// for (SDL_VIDEODRIVER unset or empty).
bool ofVideoDriverMissedTheDisplay(const char* driverInUse, const char* driverAskedFor, bool displayNamed);

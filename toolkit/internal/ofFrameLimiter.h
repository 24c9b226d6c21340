// Paces a loop to a target rate without drift: each frame's deadline is the last one plus a
// period, so a late frame is made up by the next; a loop that falls more than a period behind
// starts afresh from now instead of racing to catch up.
// ofChooseFramePacing decides whether the limiter waits at all, given what the display offers:
// where buffer swaps wait for the vertical blank, the blank paces the loop on its own unless
// the display refreshes faster than the target, and the limiter then only caps the rate.
#pragma once

class ofFrameLimiter {
public:
    void setFrameRate(double framesPerSecond);
    double getFrameRate() const { return rate_; }
    // Given the time now (seconds), the time at which the next frame may begin.
    double nextFrameStart(double now);

private:
    double rate_ = 60;
    double deadline_ = -1;
};

struct ofFramePacing {
    bool limiterWaits = true;  // false: the vertical blank alone paces the frames
    double wakeEarly = 0;      // seconds before each deadline at which the wait ends
};

// swapInterval: what the driver granted (0 none, 1 every vertical blank, -1 adaptive);
// refreshRateHz: the display's rate, 0 when unknown; targetFps: the cap, 0 for none.
ofFramePacing ofChooseFramePacing(int swapInterval, int refreshRateHz, double targetFps);

// Paces a loop to a target rate without drift: each frame's deadline is the last one plus a
// period, so a late frame is made up by the next; a loop that falls more than a period behind
// starts afresh from now instead of racing to catch up.
// ofChooseFramePacing decides whether the limiter waits at all, given what the display offers:
// where buffer swaps wait for the vertical blank, the blank paces the loop on its own unless
// the display refreshes faster than the target, and the limiter then only caps the rate; where
// the swaps are seen not to wait, the limiter paces as without vertical sync.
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

// Whether the swaps really wait for the vertical blank, from the real intervals between
// frames. A driver may grant a swap interval without honouring it (a "vsync off" override, a
// remote display); frames then come faster than the display can show them. A display that
// honours it never shows two frames much less than a refresh apart for long: at most a few
// at start-up while the driver's queue of swaps fills, or one after a late frame swapped at
// once on adaptive sync. So a run of such frames settles it. It is revised when the swaps are
// seen to wait again (a window unmapped or covered for a moment swaps at once): while the
// limiter paces, a run of swaps that each held the loop for a quarter of a refresh or more
// waited for the blank, and the blank paces the loop again.
class ofSwapWatch {
public:
    // After each buffer swap: the real time the swap was called and the time now, and the
    // display's rate (0 when unknown, then taken as the fastest display that counts as 60 Hz).
    void frameShown(double swapCalled, double now, int refreshRateHz);
    bool swapsWait() const { return !tooFast_; }

    static constexpr int fastFramesInARow = 10;
    static constexpr int waitingSwapsInARow = 10;

private:
    double last_ = -1;
    int fastInARow_ = 0;
    int waitedInARow_ = 0;
    bool tooFast_ = false;
};

// swapInterval: what the driver granted (0 none, 1 every vertical blank, -1 adaptive);
// refreshRateHz: the display's rate, 0 when unknown; targetFps: the cap, 0 for none;
// swapsWait: whether the granted interval is honoured (ofSwapWatch), so the blank can pace.
ofFramePacing ofChooseFramePacing(int swapInterval, int refreshRateHz, double targetFps, bool swapsWait);

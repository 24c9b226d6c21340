// Paces a loop to a target rate without drift: each frame's deadline is the last one plus a
// period, so a late frame is made up by the next; a loop that falls more than a period behind
// starts afresh from now instead of racing to catch up.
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

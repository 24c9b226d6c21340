#include "ofFrameLimiter.h"

void ofFrameLimiter::setFrameRate(double framesPerSecond) {
    if (framesPerSecond == rate_) return;  // the show sets the same rate every frame
    rate_ = framesPerSecond;
    deadline_ = -1;
}

double ofFrameLimiter::nextFrameStart(double now) {
    if (rate_ <= 0) return now;
    const double period = 1.0 / rate_;
    if (deadline_ < 0 || now - deadline_ > period) {
        deadline_ = now + period;
        return now;
    }
    const double start = deadline_ > now ? deadline_ : now;
    deadline_ += period;
    return start;
}

void ofSwapWatch::frameShown(double swapCalled, double now, int refreshRateHz) {
    const double refresh = 1.0 / (refreshRateHz > 0 ? refreshRateHz : 63);
    // Three quarters of a refresh: well clear of the jitter of a swap that waited.
    const double interval = now - last_;  // negative where the clock was restarted
    const bool fast = last_ >= 0 && interval >= 0 && interval < 0.75 * refresh;
    // A swap that does not wait returns at once, unless the renderer is a frame behind, when
    // the frames are slow and the limiter's pacing and the blank's are the same.
    const bool waited = now - swapCalled >= 0.25 * refresh;
    last_ = now;
    fastInARow_ = fast ? fastInARow_ + 1 : 0;
    waitedInARow_ = waited ? waitedInARow_ + 1 : 0;
    if (!tooFast_ && fastInARow_ >= fastFramesInARow) {
        tooFast_ = true;
        waitedInARow_ = 0;
    } else if (tooFast_ && waitedInARow_ >= waitingSwapsInARow) {
        tooFast_ = false;
        fastInARow_ = 0;
    }
}

ofFramePacing ofChooseFramePacing(int swapInterval, int refreshRateHz, double targetFps, bool swapsWait) {
    if (targetFps <= 0) return {false, 0};
    if (swapInterval == 0 || !swapsWait) return {true, 0};
    // A display at or about the target rate (59.94 Hz is reported as 59 or 60), or one whose
    // rate is unknown: the swap's wait is the pacing. A limiter on its own clock beside it
    // would drift against the blanks and now and then wait past one, showing a frame twice.
    if (refreshRateHz <= 0 || refreshRateHz <= targetFps * 1.05) return {false, 0};
    // A faster display: the limiter caps the rate, and stops waiting half a refresh before the
    // deadline so that the swap lands on the blank nearest the deadline, not the one after.
    return {true, 0.5 / refreshRateHz};
}

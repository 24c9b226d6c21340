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

#include "ofSoundPosition.h"
#include <algorithm>
#include <cmath>

int64_t ofSoundFramesFromClock(double startSeconds, double nowSeconds, int sampleRate) {
    return std::max<int64_t>(0, std::llround((nowSeconds - startSeconds) * sampleRate));
}

int64_t ofSoundFramesPlayedByDevice(int64_t framesHandedOver, int bufferFrames, int queuedFrames,
                                    double secondsSinceCallback, int sampleRate) {
    const int64_t unplayed = int64_t{bufferFrames} + queuedFrames;
    const int64_t sinceCallback = std::clamp<int64_t>(std::llround(secondsSinceCallback * sampleRate), 0, unplayed);
    return std::max<int64_t>(0, framesHandedOver - unplayed + sinceCallback);
}

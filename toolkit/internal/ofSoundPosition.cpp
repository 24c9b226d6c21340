#include "ofSoundPosition.h"
#include <algorithm>
#include <cmath>

int64_t ofSoundFramesFromClock(double startSeconds, double nowSeconds, int sampleRate) {
    return std::max<int64_t>(0, std::llround((nowSeconds - startSeconds) * sampleRate));
}

int64_t ofSoundFramesPlayedByDevice(int64_t framesHandedOver, int bufferFrames, int queuedFrames,
                                    double secondsSinceCallback, int sampleRate) {
    const int64_t unplayed = int64_t{bufferFrames} + queuedFrames;
    // A buffer's worth at most: where the next callback comes on time, that is where it puts the
    // position, so a late one holds it there rather than letting it run on and step back.
    const int64_t sinceCallback = std::clamp<int64_t>(std::llround(secondsSinceCallback * sampleRate), 0, bufferFrames);
    return std::max<int64_t>(0, framesHandedOver - unplayed + sinceCallback);
}

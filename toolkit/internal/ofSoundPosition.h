// Where the sound player's play position comes from, in frames since play() started.
// Without a real sound device, and always under a virtual clock, it follows the layer's clock,
// so it neither drifts from the show nor depends on how fast a stand-in device runs. With a
// real device it is what the device has played: each callback hands over one buffer, which
// starts sounding once the frames the device still holds (`queuedFrames`) have played, so the
// position runs on with the clock from there, for one buffer at most: as far as the next
// callback, on time, would put it. A late callback holds the position there; it never goes back.
// Use: position = ofSoundFramesFromClock(playStartSeconds, ofGetElapsedTimed(), 44100);
#pragma once
#include <cstdint>

int64_t ofSoundFramesFromClock(double startSeconds, double nowSeconds, int sampleRate);

// Frames the device has played of all it was handed (`framesHandedOver`, the last callback's
// buffer of `bufferFrames` included), `secondsSinceCallback` after that callback, when the
// device held `queuedFrames` not yet played as it asked for that buffer.
int64_t ofSoundFramesPlayedByDevice(int64_t framesHandedOver, int bufferFrames, int queuedFrames,
                                    double secondsSinceCallback, int sampleRate);

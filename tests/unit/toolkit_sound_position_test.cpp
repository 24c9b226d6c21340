// The play position a real device gives, read every millisecond while its callbacks come on
// time, early, or late by up to three buffers, as on a machine under load.
#include "internal/ofSoundPosition.h"
#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

namespace {
constexpr int sampleRate = 44100;
constexpr int bufferFrames = 4096;
constexpr int queuedFrames = bufferFrames * 5 / 8;  // what the player assumes the device still holds
constexpr double bufferSeconds = double(bufferFrames) / sampleRate;

struct CallbackCase {
    const char* name;
    double lateBuffers;  // how late the fifth callback comes, in buffers (negative: early)
};

TEST(SoundPositionOfADevice, NeverGoesBackAndRunsWithTheClockBetweenCallbacksOnTime) {
    const CallbackCase cases[] = {
        {"on time", 0}, {"a little early", -0.2}, {"half a buffer late", 0.5}, {"a buffer late", 1.0},
        {"one and a half buffers late", 1.5}, {"three buffers late", 3.0},
    };
    for (const CallbackCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> callbacks;
        for (int i = 0; i < 10; ++i) callbacks.push_back((i + (i >= 4 ? c.lateBuffers : 0)) * bufferSeconds);
        int64_t previous = 0, stepsBack = 0, pastHanded = 0, frozenOnTime = 0;
        for (int ms = 0; ms < 1000 * (callbacks.back() + 2 * bufferSeconds); ++ms) {
            const double now = ms / 1000.0;
            int handed = 0;
            while (handed < int(callbacks.size()) && callbacks[handed] <= now) ++handed;
            if (handed == 0) continue;
            const double since = now - callbacks[handed - 1];
            const int64_t handedFrames = int64_t{handed} * bufferFrames;
            const int64_t position = ofSoundFramesPlayedByDevice(handedFrames, bufferFrames, queuedFrames, since, sampleRate);
            if (position < previous) ++stepsBack;
            if (position > handedFrames) ++pastHanded;
            // Less than a buffer after a callback, with the next one still to come on time: the
            // position follows the clock, a millisecond's frames a millisecond.
            const bool nextOnTime = handed < int(callbacks.size()) && callbacks[handed] - callbacks[handed - 1] <= bufferSeconds;
            if (previous > 0 && since >= 0.001 && since < bufferSeconds && nextOnTime && position - previous < 44) ++frozenOnTime;
            previous = position;
        }
        EXPECT_EQ(stepsBack, 0) << "milliseconds at which the position went back";
        EXPECT_EQ(pastHanded, 0) << "milliseconds at which it passed what the device was handed";
        EXPECT_EQ(frozenOnTime, 0) << "milliseconds at which it stood still although the callbacks came on time";
    }
}
}  // namespace

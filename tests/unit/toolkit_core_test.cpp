#include "ofClock.h"
#include "ofDataPath.h"
#include "internal/ofFrameLimiter.h"
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

TEST(FrameLimiter, HoldsTheRateWithoutDrift) {
    ofFrameLimiter limiter;
    limiter.setFrameRate(60);
    const double period = 1.0 / 60;
    EXPECT_DOUBLE_EQ(limiter.nextFrameStart(10.0), 10.0);
    // A frame whose work ends early waits for its deadline...
    EXPECT_DOUBLE_EQ(limiter.nextFrameStart(10.005), 10.0 + period);
    // ...one that ends a little late starts at once, and the next deadline does not move.
    EXPECT_DOUBLE_EQ(limiter.nextFrameStart(10.0 + 2.5 * period), 10.0 + 2.5 * period);
    EXPECT_DOUBLE_EQ(limiter.nextFrameStart(10.0 + 2.6 * period), 10.0 + 3 * period);
    // Over many frames the starts stay on the grid.
    double start = 10.0 + 3 * period;
    for (int i = 0; i < 600; ++i) start = limiter.nextFrameStart(start + 0.001);
    EXPECT_NEAR(start, 10.0 + 603 * period, 1e-9);
}

TEST(FrameLimiter, RestartsFromNowAfterALongStall) {
    ofFrameLimiter limiter;
    limiter.setFrameRate(60);
    limiter.nextFrameStart(0);
    EXPECT_DOUBLE_EQ(limiter.nextFrameStart(1.0), 1.0);
    EXPECT_DOUBLE_EQ(limiter.nextFrameStart(1.001), 1.0 + 1.0 / 60);
}

TEST(DataPath, RelativePathsGoThroughTheRoot) {
    ofSetDataPathRoot("../");
    EXPECT_EQ(ofToDataPath("data/GS.cs"), "../data/GS.cs");
    EXPECT_EQ(ofToDataPath("/abs/file.png"), "/abs/file.png");
    ofSetDataPathRoot("/srv/show");
    EXPECT_EQ(ofToDataPath("data/a.png"), "/srv/show/data/a.png");
    ofSetDataPathRoot("");
    EXPECT_EQ(ofToDataPath("data/a.png"), "data/a.png");
}

TEST(Clock, VirtualTimeAdvancesOnePeriodPerFrame) {
    ofClockUseVirtualTime(1.0 / 30);
    EXPECT_EQ(ofGetElapsedTimed(), 0);
    ofClockBeginFrame();
    EXPECT_EQ(ofGetElapsedTimed(), 0);
    EXPECT_DOUBLE_EQ(ofGetLastFrameTime(), 1.0 / 30);
    for (int i = 0; i < 90; ++i) ofClockBeginFrame();
    EXPECT_NEAR(ofGetElapsedTimed(), 3.0, 1e-9);
    EXPECT_DOUBLE_EQ(ofGetLastFrameTime(), 1.0 / 30);
    ofClockUseRealTime();
}

// The way back: real time from 0 again, measured by the steady clock, frames counted afresh.
TEST(Clock, RealTimeAfterVirtualStartsAgainFromZero) {
    ofClockUseVirtualTime(1.0 / 30);
    for (int i = 0; i < 300; ++i) ofClockBeginFrame();
    ofClockUseRealTime();
    EXPECT_FALSE(ofClockIsVirtual());
    EXPECT_EQ(ofGetFrameNum(), 0u);
    EXPECT_EQ(ofGetLastFrameTime(), 0);
    EXPECT_LT(ofGetElapsedTimed(), 1.0);
    ofClockBeginFrame();
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ofClockBeginFrame();
    EXPECT_GE(ofGetLastFrameTime(), 0.02);
    EXPECT_GE(ofGetElapsedTimed(), 0.02);
    EXPECT_EQ(ofGetFrameNum(), 2u);
}

#include "ofClock.h"
#include "ofConstants.h"
#include "ofDataPath.h"
#include "internal/ofFrameLimiter.h"
#include "internal/ofKeyMap.h"
#include <SDL.h>
#include <gtest/gtest.h>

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

TEST(KeyMap, CharactersComeFromTextAndSpecialKeysFromKeyDown) {
    EXPECT_EQ(ofKeyFromText("+"), '+');
    EXPECT_EQ(ofKeyFromText(" "), 32);
    EXPECT_EQ(ofKeyFromText("\xc3\xa9"), 0xe9);  // é
    EXPECT_EQ(ofKeyFromText(""), -1);
    EXPECT_EQ(ofKeyFromKeyDown(SDLK_ESCAPE), OF_KEY_ESC);
    EXPECT_EQ(ofKeyFromKeyDown(SDLK_LEFT), OF_KEY_LEFT);
    EXPECT_EQ(ofKeyFromKeyDown(SDLK_F5), OF_KEY_F5);
    EXPECT_GT(OF_KEY_F1, 255);
    EXPECT_EQ(ofKeyFromKeyDown(SDLK_a), -1);  // arrives as text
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
}

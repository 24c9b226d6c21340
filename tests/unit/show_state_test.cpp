// The show's state as one value: the first show and every show started again begin from the
// same values, those the time line starts from, and moving ahead puts the show where asked.
#include "show_state.h"
#include <cstring>
#include <new>
#include <vector>
#include <gtest/gtest.h>

namespace {
// Every member; one added to ShowState must be compared here too.
static_assert(sizeof(ShowState) == 32, "compare the new member in expectSameState");
void expectSameState(const ShowState& a, const ShowState& b) {
    EXPECT_EQ(a.showTime, b.showTime);
    EXPECT_EQ(a.showStart, b.showStart);
    EXPECT_EQ(a.frameStep, b.frameStep);
    EXPECT_EQ(a.timeStep, b.timeStep);
    EXPECT_EQ(a.stepsPerFrame, b.stepsPerFrame);
    EXPECT_EQ(a.softSceneActive, b.softSceneActive);
    EXPECT_EQ(a.softRandomSeeded, b.softRandomSeeded);
    EXPECT_EQ(a.pressurePhase, b.pressurePhase);
    EXPECT_EQ(a.softBodyTicks, b.softBodyTicks);
}

TEST(ShowState, TheFirstShowAndEveryRestartBeginFromTheTimeLinesStart) {
    // The first show's state is a member of ofApp, made in memory that may hold anything: a
    // member without a start value would differ from the restart's.
    alignas(ShowState) unsigned char memory[sizeof(ShowState)];
    std::memset(memory, 0xA5, sizeof memory);
    const ShowState& first = *new (memory) ShowState;

    ShowState restarted;  // a show run into the soft-body scene, then started again
    restarted.showTime = 250;
    restarted.showStart = -3;
    restarted.frameStep = 2;
    restarted.stepsPerFrame = 13;
    restarted.timeStep = 0.001f;
    restarted.softSceneActive = true;
    restarted.softRandomSeeded = true;
    restarted.pressurePhase = 7.5f;
    restarted.softBodyTicks = 0.5f;
    restarted = ShowState{};
    expectSameState(first, restarted);

    // The time line's start: at 0 s, at the start-up speed, the soft bodies not yet seeded
    // and owing no ticks.
    EXPECT_EQ(first.showTime, 0.f);
    EXPECT_EQ(first.timeStep, startSpeed.timeStep);
    EXPECT_EQ(first.stepsPerFrame, startSpeed.stepsPerFrame);
    EXPECT_FALSE(first.softSceneActive);
    EXPECT_FALSE(first.softRandomSeeded);
    EXPECT_EQ(first.softBodyTicks, 0.f);
}

// The show time as a frame computes it: the layer's clock less the start, in single precision.
float showTimeAt(const ShowState& state, float elapsed) { return elapsed - state.showStart; }

TEST(ShowState, MovingAheadPutsTheShowWhereAsked) {
    const struct {
        const char* what;
        float startedAt;             // the layer's clock when the music started
        std::vector<float> moves;    // seconds moved ahead, one call each
        float now;                   // the layer's clock later
        float showTime;              // the show time then
        float tolerance;
    } cases[] = {
        {"a start at 60 s (the capture's --start), right after start-up", 0.25f, {60}, 0.25f, 60, 0},
        {"a start at 200.25 s, two seconds on", 1.5f, {200.25f}, 3.5f, 202.25f, 0},
        {"98 presses of '/' at 13 s of the music", 0.1f, std::vector<float>(98, 1.f), 13.1f, 111.f, 1e-4f},
        {"no move", 0.7f, {}, 10.7f, 10.f, 1e-5f},
    };
    for (const auto& c : cases) {
        ShowState state;
        state.showStart = c.startedAt;
        for (float seconds : c.moves) state.moveAhead(seconds);
        EXPECT_NEAR(showTimeAt(state, c.now), c.showTime, c.tolerance) << c.what;
    }
}
}  // namespace

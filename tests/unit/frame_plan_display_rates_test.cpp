// The soft bodies' steps on displays of common rates, slower and faster than the show's 60
// ticks a second, with frame stamps exact or jittered as a real clock reads them.
#include "frame_plan.h"
#include <cmath>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {
struct DisplayCase {
    double refreshHz;
    double jitterMs;    // each frame stamp off by up to this much either way
    int fewest, most;   // steps any one frame may take
};

// Frame stamps of `seconds` at the display's rate, as ofGetLastFrameTime gives them to the show.
std::vector<double> frameStamps(const DisplayCase& c, double seconds) {
    std::mt19937 random(28);
    std::uniform_real_distribution<double> jitter(-c.jitterMs / 1000, c.jitterMs / 1000);
    std::vector<double> stamps;
    for (int frame = 0; frame <= std::lround(seconds * c.refreshHz); ++frame)
        stamps.push_back(frame / c.refreshHz + (frame > 0 ? jitter(random) : 0));
    return stamps;
}

// One step a frame where the display is about 60 Hz (a second step only to catch up, about one
// frame in a thousand at 59.94 Hz), none or one on faster displays, never a burst of none then
// two; the bodies' steps never more than a tick from the ticks of show time gone by.
TEST(FramePlanDisplayRates, SoftBodiesStepEvenlyAndStayWithinATickOfTheClock) {
    const DisplayCase cases[] = {
        {59.94, 0, 1, 2}, {59.94, 0.3, 1, 2}, {60, 0, 1, 1}, {60, 0.3, 1, 1},   {75, 0, 0, 1},
        {75, 0.3, 0, 1},  {120, 0, 0, 1},     {120, 0.3, 0, 1}, {144, 0, 0, 1}, {144, 0.3, 0, 1},
    };
    for (const DisplayCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.refreshHz << " Hz, jitter " << c.jitterMs << " ms");
        const std::vector<double> stamps = frameStamps(c, 20);
        float carried = 0;
        long steps = 0;
        int outside = 0, farthestFrame = -1;
        double farthest = 0;
        for (size_t frame = 1; frame < stamps.size(); ++frame) {
            const float frameStep = frameStepFromDuration(stamps[frame] - stamps[frame - 1]);
            const FramePlan plan = planFrame(250, frameStep, startSpeed, carried);
            carried = plan.softBodyTicksAfter;
            steps += plan.softBodySteps;
            if (plan.softBodySteps < c.fewest || plan.softBodySteps > c.most) ++outside;
            const double behind = (stamps[frame] - stamps[0]) * 60 - static_cast<double>(steps);
            if (std::fabs(behind) > std::fabs(farthest)) {
                farthest = behind;
                farthestFrame = static_cast<int>(frame);
            }
        }
        EXPECT_EQ(outside, 0) << "frames stepping other than " << c.fewest << " to " << c.most << " times";
        // A tick, and what the frames' float lengths lose to rounding over the run.
        EXPECT_LE(std::fabs(farthest), 1.001) << "ticks behind the show clock at frame " << farthestFrame;
    }
}
}  // namespace

// The music generator lands its cues on the imprint schedule's moments: every greeting cue
// opens a window (a picture other than the one just before), the run's end closes the last
// one, and each cue of the final stretch opens a window after a pause.
#include "fields/imprint_schedule.h"
#include "music/cues.h"
#include <cmath>
#include <gtest/gtest.h>
#include <limits>

namespace {
constexpr float infinity = std::numeric_limits<float>::infinity();

// The show times, as update computes them, on either side of a cue.
float justBefore(double cue) {
    float t = static_cast<float>(cue);
    return t < cue ? t : std::nextafter(t, -infinity);
}
float justAfter(double cue) {
    float t = static_cast<float>(cue);
    return t > cue ? t : std::nextafter(t, infinity);
}

TEST(MusicCues, LandOnTheImprintSchedule) {
    using namespace music::cue;
    for (double cue : kGreetings) {
        SCOPED_TRACE(cue);
        EXPECT_NE(imprintPictureAt(justAfter(cue)), whiteImprint);
        EXPECT_NE(imprintPictureAt(justAfter(cue)), imprintPictureAt(justBefore(cue)));
    }
    EXPECT_NE(imprintPictureAt(justBefore(kGreetingsEnd)), whiteImprint);
    EXPECT_EQ(imprintPictureAt(justAfter(kGreetingsEnd)), whiteImprint);
    for (double cue : kFinalImprints) {
        SCOPED_TRACE(cue);
        EXPECT_EQ(imprintPictureAt(justBefore(cue)), whiteImprint);
        EXPECT_NE(imprintPictureAt(justAfter(cue)), whiteImprint);
    }
}
}  // namespace

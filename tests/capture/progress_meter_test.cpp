// The progress text: frames done of total, the rate, the time left; and how often the meter
// speaks on a terminal and off one.
#include "progress_meter.h"
#include <gtest/gtest.h>
#include <unistd.h>

namespace {
TEST(ProgressText, TimeLeft) {
    struct Case {
        double seconds;
        const char* text;
    };
    // Negative means unknown. Times round to the nearest second, so 59.6 becomes 1:00, and hours
    // appear from 3600 on: 4205 is 3600 + 10 * 60 + 5.
    const Case cases[] = {{-1, "--:--"}, {0, "0:00"}, {59.4, "0:59"}, {59.6, "1:00"}, {3599, "59:59"}, {3600, "1:00:00"},
                          {4205, "1:10:05"}, {36000, "10:00:00"}};
    for (const Case& c : cases) EXPECT_EQ(formatTimeLeft(c.seconds), c.text) << c.seconds;
}

TEST(ProgressText, BarShowsDoneOfTotalRateAndTimeLeft) {
    // 25 of 100 fills 5 of 20 cells, and 25 frames in 5 s are 5.0 fps. In the next case no time
    // has passed, and the rate must read 0.0.
    EXPECT_EQ(formatProgressBar("writing", 25, 100, 5, 15, 20), "[#####---------------] writing  25/100  5.0 fps  0:15 left");
    EXPECT_EQ(formatProgressBar("run-in", 0, 100, 0, -1, 10), "[----------] run-in  0/100  0.0 fps  --:-- left");
    EXPECT_EQ(formatProgressBar("writing", 100, 100, 50, 0, 10), "[##########] writing  100/100  2.0 fps  0:00 left");
}

TEST(ProgressText, LineForLogs) {
    // 1234 / 246.8 is 5.0 fps, and 4313 s is 3600 + 11 * 60 + 53.
    EXPECT_EQ(formatProgressLine("run-in", 1234, 22800, 246.8, 4313),
              "capture: run-in 1234/22800 frames, 5.0 fps, 1:11:53 left");
}

// What the meter printed for the given updates, made in quick succession.
std::string printed(bool onTerminal, const std::vector<long>& updates, long total) {
    char* text = nullptr;
    size_t size = 0;
    // The stream sets text and size when it is flushed or closed, so they are read only after
    // fclose. The buffer is the caller's to free.
    std::FILE* out = open_memstream(&text, &size);
    {
        // The inner scope destroys the meter while its stream is still open.
        ProgressMeter meter(out, onTerminal, total);
        for (long done : updates) meter.update("writing", done, [] { return 60.0; });
        meter.finish();
    }
    std::fclose(out);
    std::string result(text, size);
    free(text);
    return result;
}

TEST(ProgressMeter, OffATerminalTheFirstAndLastFramesGetALineAndQuickOnesInBetweenDoNot) {
    // Updates 2 and 3 follow too quickly to earn a line, which leaves the two for 1 and 4.
    const std::string text = printed(false, {1, 2, 3, 4}, 4);
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2) << text;
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_NE(text.find("writing 1/4 frames"), std::string::npos) << text;
    EXPECT_NE(text.find("writing 4/4 frames"), std::string::npos) << text;
}

TEST(ProgressMeter, OnATerminalTheBarIsRedrawnInPlaceAndEndsItsLine) {
    const std::string text = printed(true, {1, 2, 3}, 3);
    EXPECT_EQ(text.substr(0, 2), "\r[");
    EXPECT_NE(text.find("\r[###"), std::string::npos) << "the last frame is always drawn";
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1);
    EXPECT_EQ(text.back(), '\n');
}

// With no update before it, finish must not print even a newline.
TEST(ProgressMeter, NothingToEndWhenNothingWasDrawn) { EXPECT_EQ(printed(true, {}, 3), ""); }
}  // namespace

// Progress of a capture on standard error: a bar redrawn in place on a terminal, a plain
// line every few seconds otherwise (a log file, a CI job). The time left comes from the
// caller, who knows the work ahead. The text is built by plain functions so that tests read
// it without a terminal.
#pragma once
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>

// "1:05" or "1:02:05"; "--:--" when not known yet (negative).
std::string formatTimeLeft(double seconds);
// "[#####---------] run-in  1234/22800  5.3 fps  1:10:05 left"
std::string formatProgressBar(const char* stage, long done, long total, double wallSeconds, double secondsLeft,
                              int barWidth);
// "capture: run-in 1234/22800 frames, 5.3 fps, 1:10:05 left"
std::string formatProgressLine(const char* stage, long done, long total, double wallSeconds, double secondsLeft);

class ProgressMeter {
public:
    ProgressMeter(std::FILE* out, bool onTerminal, long total);
    // Reports `done` frames of the total, at most a few times a second on a terminal and
    // every few seconds elsewhere; the first frame is always reported. `secondsLeft` is
    // asked only when a report is due; negative for not known yet.
    void update(const char* stage, long done, const std::function<double()>& secondsLeft);
    // Ends the bar's line.
    void finish();

private:
    using Clock = std::chrono::steady_clock;
    std::FILE* out_;
    bool onTerminal_;
    long total_;
    Clock::time_point started_ = Clock::now();
    Clock::time_point lastShown_{};
    bool shownOnce_ = false;
    bool barDrawn_ = false;
};

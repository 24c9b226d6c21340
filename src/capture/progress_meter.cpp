/*
 * Turns frame counts into a progress bar or a log line and limits how often one is printed.
 * update() drops calls that come too soon, and only then asks for the time left and passes it to
 * one of the formatting functions. finish() ends the line of a drawn bar.
 */
#include "progress_meter.h"
#include <cmath>

namespace {
constexpr double terminalInterval = 0.2;
constexpr double lineInterval = 5.0;
constexpr int barWidth = 30;

double framesPerSecond(long done, double wallSeconds) { return wallSeconds > 0 ? done / wallSeconds : 0; }
}  // namespace

// Rounds before choosing the form, so 3599.6 becomes 3600 and reads 1:00:00 rather than 60:00;
// 3905 reads 1:05:05.
std::string formatTimeLeft(double seconds) {
    if (seconds < 0) return "--:--";
    const long whole = std::lround(seconds);
    char text[32];
    if (whole >= 3600)
        std::snprintf(text, sizeof text, "%ld:%02ld:%02ld", whole / 3600, whole / 60 % 60, whole % 60);
    else
        std::snprintf(text, sizeof text, "%ld:%02ld", whole / 60, whole % 60);
    return text;
}

std::string formatProgressBar(const char* stage, long done, long total, double wallSeconds, double secondsLeft,
                              int width) {
    // Integer division rounds down: 1234 of 22800 at width 30 gives 37020 / 22800 = 1 mark, and
    // the bar fills only when done reaches total. done must not exceed total, or the number of
    // dashes would turn negative. A total of 0 shows a full bar.
    const long filled = total > 0 ? done * width / total : width;
    std::string bar = "[" + std::string(filled, '#') + std::string(width - filled, '-') + "]";
    char text[160];
    std::snprintf(text, sizeof text, " %s  %ld/%ld  %.1f fps  %s left", stage, done, total,
                  framesPerSecond(done, wallSeconds), formatTimeLeft(secondsLeft).c_str());
    return bar + text;
}

std::string formatProgressLine(const char* stage, long done, long total, double wallSeconds, double secondsLeft) {
    char text[160];
    std::snprintf(text, sizeof text, "capture: %s %ld/%ld frames, %.1f fps, %s left", stage, done, total,
                  framesPerSecond(done, wallSeconds), formatTimeLeft(secondsLeft).c_str());
    return text;
}

ProgressMeter::ProgressMeter(std::FILE* out, bool onTerminal, long total)
    : out_(out), onTerminal_(onTerminal), total_(total) {}

void ProgressMeter::update(const char* stage, long done, const std::function<double()>& secondsLeft) {
    const Clock::time_point now = Clock::now();
    const double sinceShown = std::chrono::duration<double>(now - lastShown_).count();
    const bool last = done == total_;
    // The first and last reports skip the interval, so a short capture still shows something and
    // the display ends on the full count.
    if (shownOnce_ && !last && sinceShown < (onTerminal_ ? terminalInterval : lineInterval)) return;
    shownOnce_ = true;
    lastShown_ = now;

    const double wall = std::chrono::duration<double>(now - started_).count();
    if (onTerminal_) {
        // \r back to the line's start, then clear what a longer previous line left.
        std::fprintf(out_, "\r%s\033[K", formatProgressBar(stage, done, total_, wall, secondsLeft(), barWidth).c_str());
        barDrawn_ = true;
    } else {
        std::fprintf(out_, "%s\n", formatProgressLine(stage, done, total_, wall, secondsLeft()).c_str());
    }
    std::fflush(out_);
}

void ProgressMeter::finish() {
    if (barDrawn_) std::fputc('\n', out_);
    // With the flag cleared, a second finish() adds no further newline.
    barDrawn_ = false;
    std::fflush(out_);
}

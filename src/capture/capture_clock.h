// The clock the capture times its work with (a frame's update, its drawing, the wait for the
// writer), and the seconds since a point taken on it.
#pragma once
#include <chrono>

using CaptureClock = std::chrono::steady_clock;

inline double secondsSince(CaptureClock::time_point start) {
    return std::chrono::duration<double>(CaptureClock::now() - start).count();
}

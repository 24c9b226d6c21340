// The parts of the show as the live-show benchmark reports them, and the frame rate of each
// second of show time from a frame log (one frame's begin, in seconds, a line).
#pragma once
#include <string>
#include <vector>

struct ShowPart {
    std::string name;
    // Stretches [from, to) of show time; most parts have one, the soft bodies two.
    std::vector<std::pair<double, double>> stretches;
};

const std::vector<ShowPart>& showParts();

// Frames begun in each whole second [s, s + 1) of show time, from 0 to `seconds`; show time 0
// is the first frame's begin.
std::vector<int> framesPerSecond(const std::vector<double>& frameBegins, int seconds);

struct PartRate {
    int seconds = 0;  // whole seconds of the part measured
    double minimum = 0, median = 0;
};
// Over the seconds whose middle lies in the part.
PartRate partRate(const ShowPart& part, const std::vector<int>& perSecond);

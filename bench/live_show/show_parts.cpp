/*
 * Turns a log of frame begin times into a frame rate for a named part of the show. framesPerSecond
 * counts frames into one bucket per whole second; partRate then gathers the buckets that fall in a
 * part's stretches and reduces them to a minimum and median.
 */
#include "show_parts.h"
#include "phase_table.h"
#include <algorithm>

// The phases' bounds are the show's own; the cuts within a phase (43, 67 and 199 s) are the
// report's, whole seconds about where the screen's content changes.
const std::vector<ShowPart>& showParts() {
    static const std::vector<ShowPart> parts = {
        {"intro slides", {{0, 43}}},
        {"close-ups", {{43, 67}}},
        {"turns and title", {{67, smoothLifeStart}}},
        {"smooth life", {{smoothLifeStart, secondReactionDiffusionStart}}},
        {"second reaction-diffusion", {{secondReactionDiffusionStart, 199}}},
        {"greetings", {{199, softSceneStart}}},
        {"soft bodies", {{softSceneStart, softSceneEnd}, {secondSoftSceneStart, secondSoftSceneEnd}}},
        {"between the bodies", {{softSceneEnd, secondSoftSceneStart}}},
        {"end", {{secondSoftSceneEnd, showEnd}}},
    };
    return parts;
}

std::vector<int> framesPerSecond(const std::vector<double>& frameBegins, int seconds) {
    std::vector<int> perSecond(std::max(seconds, 0), 0);
    if (frameBegins.empty()) return perSecond;
    const double start = frameBegins.front();
    for (double begin : frameBegins) {
        const double t = begin - start;
        // The range test must precede the cast, which truncates toward zero: -0.4 would otherwise
        // count in second 0.
        if (t >= 0 && t < seconds) ++perSecond[static_cast<int>(t)];
    }
    return perSecond;
}

PartRate partRate(const ShowPart& part, const std::vector<int>& perSecond) {
    std::vector<int> rates;
    for (size_t s = 0; s < perSecond.size(); ++s) {
        // The middle decides for a second that a bound cuts: with a bound at 10.3, second 10
        // (10.5) goes to the later part.
        const double middle = s + 0.5;
        for (const auto& [from, to] : part.stretches)
            if (middle >= from && middle < to) rates.push_back(perSecond[s]);
    }
    PartRate rate;
    rate.seconds = static_cast<int>(rates.size());
    // With no second matched, minimum and median stay 0.
    if (rates.empty()) return rate;
    std::sort(rates.begin(), rates.end());
    rate.minimum = rates.front();
    const size_t n = rates.size();
    // Dividing by 2.0 keeps the half: 57 and 60 give 58.5.
    rate.median = n % 2 ? rates[n / 2] : (rates[n / 2 - 1] + rates[n / 2]) / 2.0;
    return rate;
}

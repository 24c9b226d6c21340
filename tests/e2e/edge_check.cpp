// Holds a grab of the live window at a turned-field moment against the capture's frames at the
// show times the grab can have been (the frame on screen when the show was stopped, or the one
// after it where the stop came within its buffer swap):
//   show_edge_check SCREEN.png LEVELS FRAME.png [FRAME.png]
//   show_edge_check times BEGIN ZERO SPAN
// Only the turned field's edge is compared: the pixels within two of one that borders the black
// outside, in either picture. What lies there depends only on the show time (the field's quiet
// ground inside, black outside); the field's pattern further in depends on how the run went.
// Passes when, against some frame, every such pixel is within LEVELS in every channel and the
// grab's edge holds levels strictly between black and the ground, as four samples give. Prints
// what it measured; exits 1 when no frame matches, 3 when the grab's edge has no such levels. With "times", prints the show times a frame that began
// at BEGIN on the layer's clock can have had, the show clock's zero given as ZERO or up to SPAN
// seconds later: each float the show computes its time as, one a line, the latest first.
#include "../edge_pixels.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {
using Image = RgbFrame;

Image load(const char* path) {
    Image image = readRgbFrame(path);
    if (image.rgb.empty()) {
        std::printf("FAIL: cannot read %s\n", path);
        std::exit(1);
    }
    return image;
}

// Pixels that are not black and touch a black one (of the eight around them).
std::vector<bool> bordersOfBlack(const Image& image) {
    std::vector<bool> border(static_cast<size_t>(image.width) * image.height, false);
    for (int y = 1; y < image.height - 1; ++y)
        for (int x = 1; x < image.width - 1; ++x) {
            if (isBlack(image.at(x, y))) continue;
            bool touches = false;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) touches |= isBlack(image.at(x + dx, y + dy));
            border[static_cast<size_t>(y) * image.width + x] = touches;
        }
    return border;
}

// The border pixels of either picture and those within `reach` of them.
std::vector<bool> edgeBand(const Image& a, const Image& b, int reach) {
    const std::vector<bool> borderA = bordersOfBlack(a), borderB = bordersOfBlack(b);
    std::vector<bool> band(borderA.size(), false);
    for (int y = 0; y < a.height; ++y)
        for (int x = 0; x < a.width; ++x) {
            const size_t i = static_cast<size_t>(y) * a.width + x;
            if (!borderA[i] && !borderB[i]) continue;
            for (int v = std::max(0, y - reach); v <= std::min(a.height - 1, y + reach); ++v)
                for (int u = std::max(0, x - reach); u <= std::min(a.width - 1, x + reach); ++u)
                    band[static_cast<size_t>(v) * a.width + u] = true;
        }
    return band;
}

struct EdgeComparison {
    long pixels = 0;  // in the band
    long apart = 0;   // more than the allowed levels apart in some channel
    int largest = 0;  // the largest difference in any channel
};

EdgeComparison compareEdges(const Image& screen, const Image& frame, int levels) {
    EdgeComparison result;
    const std::vector<bool> band = edgeBand(screen, frame, 2);
    for (size_t i = 0; i < band.size(); ++i) {
        if (!band[i]) continue;
        ++result.pixels;
        int difference = 0;
        for (int c = 0; c < 3; ++c) difference = std::max(difference, std::abs(screen.rgb[i * 3 + c] - frame.rgb[i * 3 + c]));
        result.largest = std::max(result.largest, difference);
        result.apart += difference > levels;
    }
    return result;
}
// The show's time is float(clock) - zero in floats; a later zero, an earlier time.
int printShowTimes(double begin, double zero, double span) {
    const float latest = static_cast<float>(begin) - static_cast<float>(zero);
    const float earliest = static_cast<float>(begin) - static_cast<float>(zero + span);
    for (float t = std::nextafter(latest, HUGE_VALF); t >= earliest; t = std::nextafter(t, -HUGE_VALF))
        std::printf("%.7f\n", t);
    return 0;
}
}  // namespace

int main(int argc, char** argv) {
    if (argc == 5 && std::string(argv[1]) == "times")
        return printShowTimes(std::atof(argv[2]), std::atof(argv[3]), std::atof(argv[4]));
    if (argc < 4) {
        std::printf("usage: show_edge_check SCREEN.png LEVELS FRAME.png [FRAME.png] | times BEGIN ZERO SPAN\n");
        return 2;
    }
    const Image screen = load(argv[1]);
    const int levels = std::atoi(argv[2]);
    // Four samples put over a thousand pixels between the sides along the edge at 120 s (1280x720
    // and up); one sample, none.
    const int partlyNeeded = 150;
    const int partly = pixelsBetweenBlackAndGround(screen);
    if (partly < partlyNeeded) {
        std::printf("FAIL: the screen's edge has %d pixels between black and the ground, fewer than %d: not four "
                    "samples\n",
                    partly, partlyNeeded);
        return 3;
    }
    bool matched = false;
    for (int k = 3; k < argc; ++k) {
        const Image frame = load(argv[k]);
        if (frame.width != screen.width || frame.height != screen.height) {
            std::printf("%s: %dx%d, the screen %dx%d\n", argv[k], frame.width, frame.height, screen.width, screen.height);
            continue;
        }
        const EdgeComparison e = compareEdges(screen, frame, levels);
        std::printf("%s: %ld edge pixels, %ld more than %d levels apart, largest difference %d; "
                    "%d between black and the ground\n",
                    argv[k], e.pixels, e.apart, levels, e.largest, pixelsBetweenBlackAndGround(frame));
        matched |= e.pixels > 0 && e.apart == 0;
    }
    std::printf("the screen's edge: %d pixels between black and the ground\n", partly);
    return matched ? 0 : 1;
}

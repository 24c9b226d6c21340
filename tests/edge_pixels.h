// An RGB frame read from a PNG, and the count of its edge pixels over black that hold levels
// strictly between black and the ground beside them, as four samples a pixel give and one
// does not. Shared by the capture's sample tests and the live window's edge check.
// Use: const RgbFrame f = readRgbFrame(path); int n = pixelsBetweenBlackAndGround(f);
#pragma once
#include <stb/stb_image.h>
#include <string>
#include <vector>

struct RgbFrame {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;  // empty when the file could not be read
    const unsigned char* at(int x, int y) const { return &rgb[(static_cast<size_t>(y) * width + x) * 3]; }
};

inline RgbFrame readRgbFrame(const std::string& png) {
    RgbFrame frame;
    int channels = 0;
    unsigned char* rgb = stbi_load(png.c_str(), &frame.width, &frame.height, &channels, 3);
    if (rgb) frame.rgb.assign(rgb, rgb + static_cast<size_t>(frame.width) * frame.height * 3);
    stbi_image_free(rgb);
    return frame;
}

inline bool isBlack(const unsigned char* p) { return p[0] == 0 && p[1] == 0 && p[2] == 0; }

// Along rows and columns: black on one side, two pixels of one colour on the other, and the
// pixel itself strictly between the two in every channel where the ground is not black.
inline int pixelsBetweenBlackAndGround(const RgbFrame& f) {
    const auto partway = [](const unsigned char* p, const unsigned char* in, const unsigned char* beyond) {
        bool differs = false;
        for (int c = 0; c < 3; ++c) {
            if (in[c] != beyond[c]) return false;
            if (in[c] == 0) continue;
            if (p[c] == 0 || p[c] >= in[c]) return false;
            differs = true;
        }
        return differs;
    };
    int between = 0;
    for (int y = 2; y < f.height - 2; ++y)
        for (int x = 2; x < f.width - 2; ++x) {
            const unsigned char* p = f.at(x, y);
            between += (isBlack(f.at(x - 1, y)) && partway(p, f.at(x + 1, y), f.at(x + 2, y))) ||
                       (isBlack(f.at(x + 1, y)) && partway(p, f.at(x - 1, y), f.at(x - 2, y))) ||
                       (isBlack(f.at(x, y - 1)) && partway(p, f.at(x, y + 1), f.at(x, y + 2))) ||
                       (isBlack(f.at(x, y + 1)) && partway(p, f.at(x, y - 1), f.at(x, y - 2)));
        }
    return between;
}

// A PNG from the data folder, decoded to 8-bit RGBA, with the questions the tests ask of it.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

struct InkBox {
    int left, top, right, bottom;  // inclusive; empty when right < left
    bool empty() const { return right < left; }
};

class Picture {
public:
    explicit Picture(const std::string& path);  // throws when it cannot be read

    int width() const { return w; }
    int height() const { return h; }
    const unsigned char* pixel(int x, int y) const { return &rgba[(static_cast<size_t>(y) * w + x) * 4]; }

    // Bounding box of the pixels for which `inked` holds.
    template <typename Pred>
    InkBox boxOf(Pred inked) const {
        InkBox box{w, h, -1, -1};
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                if (inked(pixel(x, y))) {
                    box.left = std::min(box.left, x);
                    box.right = std::max(box.right, x);
                    box.top = std::min(box.top, y);
                    box.bottom = std::max(box.bottom, y);
                }
        return box;
    }
    template <typename Pred>
    double fractionOf(Pred inked) const {
        size_t count = 0;
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) count += inked(pixel(x, y)) ? 1 : 0;
        return static_cast<double>(count) / (static_cast<double>(w) * h);
    }
    bool samePixelsAs(const Picture& other) const { return w == other.w && h == other.h && rgba == other.rgba; }

private:
    int w = 0, h = 0;
    std::vector<unsigned char> rgba;
};

// The reaction-diffusion shader's reading of a picture: dark and opaque is ink.
inline bool isInk(const unsigned char* p) {
    const double luminance = (0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2]) / 255.0;
    return luminance < 0.5 && p[3] > 127;
}
inline bool isVisible(const unsigned char* p) { return p[3] > 0; }

std::string dataPath(const std::string& name);

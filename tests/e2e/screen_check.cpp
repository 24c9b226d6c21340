// Checks a grab of the whole screen taken while bin/show played its intro, between the show
// times EARLIEST and LATEST (read from the key log):
//   show_screen_check SCREEN.png LEFT_SLIDE.png RIGHT_SLIDE.png EARLIEST LATEST
// - the top and bottom H/8 rows are black letterbox bars, to the row;
// - every pixel between them that no slide covers has a colour of the field's ramp;
// - where a slide is opaque, the pixel is the slide's colour laid over the field with the
//   slides' alpha of that moment.
// Prints what it checked; exits 1 with the first wrong pixel.
#include <stb/stb_image.h>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
struct Image {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    const unsigned char* at(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

Image load(const char* path) {
    Image image;
    int channels = 0;
    unsigned char* pixels = stbi_load(path, &image.width, &image.height, &channels, 4);
    if (!pixels) {
        std::printf("FAIL: cannot read %s\n", path);
        std::exit(1);
    }
    image.rgba.assign(pixels, pixels + static_cast<size_t>(image.width) * image.height * 4);
    stbi_image_free(pixels);
    return image;
}

// The field's colour ramp (data/GS.cs): empty, edge, pattern, letters, in 0..255. Neighbouring
// texels blend when the field is enlarged, so any mix of them is a field colour.
const double fieldRamp[4][3] = {{5.1, 7.65, 17.85}, {12.75, 89.25, 114.75}, {242.25, 198.9, 127.5}, {255, 107.1, 81.6}};

bool isFieldColour(const unsigned char* p) {
    // Barycentric coordinates in the tetrahedron of the four ramp colours.
    double m[3][3], v[3];
    for (int c = 0; c < 3; ++c) {
        for (int k = 0; k < 3; ++k) m[c][k] = fieldRamp[k + 1][c] - fieldRamp[0][c];
        v[c] = p[c] - fieldRamp[0][c];
    }
    const double det = m[0][0] * (m[1][1] * m[2][2] - m[1][2] * m[2][1]) -
                       m[0][1] * (m[1][0] * m[2][2] - m[1][2] * m[2][0]) +
                       m[0][2] * (m[1][0] * m[2][1] - m[1][1] * m[2][0]);
    double weights[4];
    double sum = 0;
    for (int k = 0; k < 3; ++k) {
        double mk[3][3];
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) mk[r][c] = c == k ? v[r] : m[r][c];
        weights[k + 1] = (mk[0][0] * (mk[1][1] * mk[2][2] - mk[1][2] * mk[2][1]) -
                          mk[0][1] * (mk[1][0] * mk[2][2] - mk[1][2] * mk[2][0]) +
                          mk[0][2] * (mk[1][0] * mk[2][1] - mk[1][1] * mk[2][0])) /
                         det;
        sum += weights[k + 1];
    }
    weights[0] = 1 - sum;
    // 8-bit rounding moves a colour off the hull by a few hundredths at most.
    return std::all_of(weights, weights + 4, [](double w) { return w > -0.04; });
}

// The slides' alpha while they fade in (before 33 s nothing fades out): quartic ease-in-out of
// t / 43, in 256ths truncated.
int slideAlphaAt(double t) {
    const double x = t / 43;
    const double eased = x < 0.5 ? 8 * x * x * x * x : 1 - std::pow(2 - 2 * x, 4) / 2;
    return static_cast<int>(eased * 255);
}

// The slides come to rest by an exponential ease-out of t / 33 over a travel of W/16: this far
// (pixels) they may still lie off their resting place at time t.
double slideOffsetAt(double t, int screenWidth) { return screenWidth / 16 * std::pow(2.0, -10 * t / 33); }

// What a slide shows over one screen pixel: the texels under it and `margin` pixels around it
// (the slides may lie off their resting place, and are filtered).
struct SlideFootprint {
    bool touches = false;  // some texel is not fully transparent
    bool opaque = false;   // every texel is opaque and of one colour
    int colour[3] = {};
};

SlideFootprint footprint(const Image& slide, int x, int y, int margin, int screenWidth, int screenHeight) {
    const double sx = static_cast<double>(slide.width) / screenWidth;
    const double sy = static_cast<double>(slide.height) / screenHeight;
    const int x0 = std::max(0, static_cast<int>((x - margin) * sx));
    const int x1 = std::min(slide.width, static_cast<int>((x + 1 + margin) * sx));
    const int y0 = std::max(0, static_cast<int>((y - 1) * sy)), y1 = std::min(slide.height, static_cast<int>((y + 2) * sy));
    SlideFootprint f;
    int low[3] = {255, 255, 255}, high[3] = {0, 0, 0};
    bool allOpaque = true;
    for (int ty = y0; ty < y1; ++ty) {
        for (int tx = x0; tx < x1; ++tx) {
            const unsigned char* t = slide.at(tx, ty);
            f.touches |= t[3] > 0;
            allOpaque &= t[3] == 255;
            for (int c = 0; c < 3; ++c) {
                low[c] = std::min<int>(low[c], t[c]);
                high[c] = std::max<int>(high[c], t[c]);
            }
        }
    }
    f.opaque = allOpaque;
    for (int c = 0; c < 3; ++c) {
        f.opaque &= high[c] - low[c] <= 6;
        f.colour[c] = (low[c] + high[c]) / 2;
    }
    return f;
}

[[noreturn]] void fail(const char* what, int x, int y, const unsigned char* p) {
    std::printf("FAIL: %s at (%d, %d): (%d, %d, %d)\n", what, x, y, p[0], p[1], p[2]);
    std::exit(1);
}
}  // namespace

int main(int argc, char** argv) {
    if (argc != 6) {
        std::printf("usage: %s SCREEN.png LEFT_SLIDE.png RIGHT_SLIDE.png EARLIEST LATEST\n", argv[0]);
        return 2;
    }
    const Image screen = load(argv[1]);
    const Image slides[2] = {load(argv[2]), load(argv[3])};
    const double earliest = std::atof(argv[4]), latest = std::atof(argv[5]);
    // From 20 s the slides are more than a third opaque and within two pixels of their resting
    // place; from 33 s they fade out and drift apart.
    if (earliest < 20 || latest >= 33) {
        std::printf("FAIL: the grab lies between %.3f and %.3f s, not within 20 to 33 s\n", earliest, latest);
        return 1;
    }
    const int w = screen.width, h = screen.height, bar = h / 8;
    const int alphaLow = slideAlphaAt(earliest), alphaHigh = slideAlphaAt(latest);
    const int margin = 1 + static_cast<int>(std::ceil(slideOffsetAt(earliest, w)));

    long barPixels = 0, fieldPixels = 0, slidePixels[2] = {0, 0};
    for (int y = 0; y < h; ++y) {
        const bool inBar = y < bar || y >= h - bar;
        for (int x = 0; x < w; ++x) {
            const unsigned char* p = screen.at(x, y);
            const SlideFootprint covered[2] = {footprint(slides[0], x, y, margin, w, h),
                                               footprint(slides[1], x, y, margin, w, h)};
            if (!covered[0].touches && !covered[1].touches) {
                if (inBar) {
                    if (p[0] > 0 || p[1] > 0 || p[2] > 0) fail("letterbox bar not black", x, y, p);
                    ++barPixels;
                } else {
                    if (!isFieldColour(p)) fail("not a colour of the field", x, y, p);
                    ++fieldPixels;
                }
                continue;
            }
            for (int s = 0; s < 2; ++s) {
                if (!covered[s].opaque || covered[1 - s].touches) continue;
                // slide colour over what lies beneath (a field colour, or a bar's black)
                for (int c = 0; c < 3; ++c) {
                    const double beneathLow = inBar ? 0 : fieldRamp[0][c];
                    double beneathHigh = 0;
                    for (const auto& ramp : fieldRamp) beneathHigh = std::max(beneathHigh, inBar ? 0 : ramp[c]);
                    double low = 255, high = 0;
                    for (int a : {alphaLow, alphaHigh}) {
                        for (double beneath : {beneathLow, beneathHigh}) {
                            const double v = a / 255.0 * covered[s].colour[c] + (1 - a / 255.0) * beneath;
                            low = std::min(low, v);
                            high = std::max(high, v);
                        }
                    }
                    if (p[c] < low - 4 || p[c] > high + 4) fail(s == 0 ? "not the left slide" : "not the right slide", x, y, p);
                }
                ++slidePixels[s];
            }
        }
    }
    std::printf("%dx%d, shown between %.3f and %.3f s (slide alpha %d to %d): %ld bar pixels, %ld field pixels, "
                "%ld and %ld opaque slide pixels checked\n",
                w, h, earliest, latest, alphaLow, alphaHigh, barPixels, fieldPixels, slidePixels[0], slidePixels[1]);
    // Each check must have had something to look at.
    const long area = static_cast<long>(w) * h;
    if (barPixels < area / 5 || fieldPixels < area / 3 || slidePixels[0] < area / 200 || slidePixels[1] < area / 200) {
        std::printf("FAIL: too little of the screen was checked\n");
        return 1;
    }
    return 0;
}

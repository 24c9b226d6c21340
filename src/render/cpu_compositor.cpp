#include "render/cpu_compositor.h"
#include "fields/field_grid.h"
#include "ofDrawingState.h"
#include "ofRgbaToRgb.h"
#include "render/compositor_timeline.h"
#include "render/cpu_compositor_rows.h"
#include "render/linear_texel_rows.h"
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <glm/gtc/matrix_transform.hpp>

namespace {
// Positions in 1/256 of a pixel: the rasteriser's sub-pixel grid.
constexpr int subpixel = 256;

// Where a pixel's samples lie, from its top-left corner with y down.
struct SampleOffset {
    int x, y;
};
struct SamplePattern {
    const SampleOffset* offsets;
    int count;
};
// The standard four-sample pattern lies in the rows' order in memory: a window keeps its top
// row first, a frame buffer its bottom row, which turns the pattern upside down on the picture.
constexpr SampleOffset fourSamplesTopRowFirst[4] = {{96, 32}, {224, 96}, {32, 160}, {160, 224}};
constexpr SampleOffset fourSamplesBottomRowFirst[4] = {{96, 224}, {224, 160}, {32, 96}, {160, 32}};
constexpr SampleOffset centreSample[1] = {{128, 128}};
constexpr SamplePattern oneSample = {centreSample, 1};

struct Rgba {
    int r, g, b, a;
};


Rgba unpack(uint32_t p) {
    return {static_cast<int>(p & 255), static_cast<int>((p >> 8) & 255), static_cast<int>((p >> 16) & 255),
            static_cast<int>(p >> 24)};
}
uint32_t pack(const Rgba& c) {
    return static_cast<uint32_t>(c.r) | static_cast<uint32_t>(c.g) << 8 | static_cast<uint32_t>(c.b) << 16 |
           static_cast<uint32_t>(c.a) << 24;
}


// The drawing colour times a texel, as the 2D program's fragment leaves it in 8 bits.
Rgba tinted(const Rgba& colour, const Rgba& texel) {
    return {mul255(colour.r, texel.r), mul255(colour.g, texel.g), mul255(colour.b, texel.b),
            mul255(colour.a, texel.a)};
}

// Colour by the source's alpha, alpha towards opaque (the layer's alpha blending).
Rgba blend(const Rgba& src, const Rgba& dst) {
    if (src.a == 255) return src;
    if (src.a == 0) return dst;
    const int keep = 255 - src.a;
    return {mul255(src.r, src.a) + mul255(dst.r, keep), mul255(src.g, src.a) + mul255(dst.g, keep),
            mul255(src.b, src.a) + mul255(dst.b, keep), src.a + mul255(dst.a, keep)};
}

// k of 4 samples with `covered`, the rest with `uncovered`, averaged as the resolve does.
Rgba resolve(const Rgba& covered, const Rgba& uncovered, int k, int samples) {
    if (k == samples) return covered;
    const int rest = samples - k, half = samples / 2;
    return {(covered.r * k + uncovered.r * rest + half) / samples, (covered.g * k + uncovered.g * rest + half) / samples,
            (covered.b * k + uncovered.b * rest + half) / samples, (covered.a * k + uncovered.a * rest + half) / samples};
}

// An RGBA8 picture as a texture: rows top first, or bottom first as a frame buffer keeps them.
struct Texels {
    const uint8_t* rgba;
    int width, height;
    bool bottomRowFirst;

    Rgba at(int x, int y) const {
        const uint8_t* p = rgba + 4 * (static_cast<size_t>(bottomRowFirst ? height - 1 - y : y) * width + x);
        return {p[0], p[1], p[2], p[3]};
    }
};

// A textured rectangle as the renderer places it on a target: its corners through the vertex
// transform in float, the texture coordinate of any point of the target (an affine map, the
// rectangle being flat and facing the eye), and which samples of a row it covers.
class PlacedQuad {
public:
    PlacedQuad(const glm::mat4& mvp, int targetWidth, int targetHeight, float x, float y, float w, float h, float s,
               float t, float sw, float th) {
        const glm::vec2 p0 = place(mvp, targetWidth, targetHeight, x, y);
        const glm::vec2 p1 = place(mvp, targetWidth, targetHeight, x + w, y);
        const glm::vec2 p2 = place(mvp, targetWidth, targetHeight, x, y + h);
        const glm::vec2 p3 = place(mvp, targetWidth, targetHeight, x + w, y + h);
        // Target point = p0 + a * (p1 - p0) + b * (p2 - p0); texture = (s + a sw, t + b th).
        const double ux = p1.x - p0.x, uy = p1.y - p0.y, vx = p2.x - p0.x, vy = p2.y - p0.y;
        const double det = ux * vy - uy * vx;
        const double ax = vy / det, ay = -vx / det, bx = -uy / det, by = ux / det;
        sx_ = static_cast<float>(ax * sw);
        sy_ = static_cast<float>(ay * sw);
        s0_ = static_cast<float>(s - (ax * p0.x + ay * p0.y) * sw);
        tx_ = static_cast<float>(bx * th);
        ty_ = static_cast<float>(by * th);
        t0_ = static_cast<float>(t - (bx * p0.x + by * p0.y) * th);
        const glm::vec2 corners[4] = {p0, p1, p3, p2};
        for (int i = 0; i < 4; ++i) {
            corner_[i][0] = std::llround(static_cast<double>(corners[i].x) * subpixel);
            corner_[i][1] = std::llround(static_cast<double>(corners[i].y) * subpixel);
        }
        long long area = 0;
        for (int i = 0; i < 4; ++i) {
            const long long* a = corner_[i];
            const long long* b = corner_[(i + 1) % 4];
            area += a[0] * b[1] - b[0] * a[1];
        }
        orientation_ = area > 0 ? 1 : area < 0 ? -1 : 0;
    }

    float s(float x, float y) const { return s0_ + sy_ * y + sx_ * x; }
    float t(float x, float y) const { return t0_ + ty_ * y + tx_ * x; }
    // The picture's bilinear texels along row `y` of the target.
    LinearRow along(const Texels& texels, int y) const {
        const float py = static_cast<float>(y) + 0.5f;
        return {texels.rgba, texels.width, texels.height, texels.bottomRowFirst, s0_ + sy_ * py, sx_, t0_ + ty_ * py, tx_};
    }

    // The pixels of row `y` whose sample at `offset` the rectangle covers: [first, last],
    // empty when first > last.
    void coveredPixels(int y, SampleOffset offset, int width, int& first, int& last) const {
        const long long ys = static_cast<long long>(y) * subpixel + offset.y;
        long long lo = std::numeric_limits<long long>::min() / 4, hi = std::numeric_limits<long long>::max() / 4;
        first = 0;
        last = -1;
        if (orientation_ == 0) return;
        for (int i = 0; i < 4; ++i) {
            const long long* a = corner_[i];
            const long long* b = corner_[(i + 1) % 4];
            // Inside where orientation * ((b - a) x (p - a)) >= 0, linear in the sample's x.
            const long long dx = b[0] - a[0], dy = b[1] - a[1];
            const long long slope = orientation_ * -dy;              // times x
            const long long rest = orientation_ * (dx * (ys - a[1]) + dy * a[0]);  // constant part
            // slope * xs + rest >= 0
            if (slope == 0) {
                if (rest < 0) return;
            } else if (slope > 0) {
                lo = std::max(lo, ceilDiv(-rest, slope));
            } else {
                hi = std::min(hi, floorDiv(rest, -slope));
            }
        }
        if (lo > hi) return;
        first = static_cast<int>(std::clamp<long long>(ceilDiv(lo - offset.x, subpixel), 0, width));
        last = static_cast<int>(std::clamp<long long>(floorDiv(hi - offset.x, subpixel), -1, width - 1));
    }

private:
    static glm::vec2 place(const glm::mat4& mvp, int width, int height, float x, float y) {
        const glm::vec4 clip = mvp * glm::vec4(x, y, 0, 1);
        const float halfW = width * 0.5f, halfH = height * 0.5f;
        return {clip.x / clip.w * halfW + halfW, halfH - clip.y / clip.w * halfH};
    }
    static long long floorDiv(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
    static long long ceilDiv(long long a, long long b) { return -floorDiv(-a, b); }

    float s0_, sx_, sy_, t0_, tx_, ty_;
    long long corner_[4][2];
    int orientation_ = 0;
};

glm::mat4 viewProjection(int width, int height) {
    const ofViewState view = ofScreenViewFor(width, height);
    return view.projection * view.view;
}

// The samples of row `y` the rectangle covers, pixel by pixel: `covering` pixels
// [anyFirst, anyLast], all samples from fullFirst to fullLast.
struct RowCover {
    int anyFirst = 0, anyLast = -1, fullFirst = 0, fullLast = -1;
    int first[4] = {}, last[4] = {};
    int samples = 0;

    RowCover(const PlacedQuad& quad, int y, int width, SamplePattern pattern) : samples(pattern.count) {
        const SampleOffset* offsets = pattern.offsets;
        anyFirst = width;
        fullFirst = 0;
        fullLast = width - 1;
        for (int i = 0; i < samples; ++i) {
            quad.coveredPixels(y, offsets[i], width, first[i], last[i]);
            if (first[i] <= last[i]) {
                anyFirst = std::min(anyFirst, first[i]);
                anyLast = std::max(anyLast, last[i]);
            }
            fullFirst = std::max(fullFirst, first[i]);
            fullLast = std::min(fullLast, last[i]);
        }
    }
    int count(int x) const {
        if (x >= fullFirst && x <= fullLast) return samples;
        int k = 0;
        for (int i = 0; i < samples; ++i) k += x >= first[i] && x <= last[i];
        return k;
    }
};

Rgba pixelAt(const uint8_t* row, int x) { return {row[4 * x], row[4 * x + 1], row[4 * x + 2], row[4 * x + 3]}; }
void setPixel(uint8_t* row, int x, const Rgba& c) {
    row[4 * x] = static_cast<uint8_t>(c.r);
    row[4 * x + 1] = static_cast<uint8_t>(c.g);
    row[4 * x + 2] = static_cast<uint8_t>(c.b);
    row[4 * x + 3] = static_cast<uint8_t>(c.a);
}

// Narrows pixels [first, last] of an unturned row to those whose bilinear texels reach the
// picture's visible area. The rest sample transparent texels only, which leave a pixel as it
// is, covered or not: blending alpha 0 keeps the colour below, and a resolve of equal samples
// gives it back.
void narrowToVisible(const LinearRow& row, const PictureArea& visible, int& first, int& last) {
    if (row.dt != 0 || !(row.ds > 0) || first > last) return;
    if (visible.empty()) {
        last = first - 1;
        return;
    }
    const BlendedRows rows = blendedRowsOf(row);
    if (std::max(rows.first, rows.second) < visible.top || std::min(rows.first, rows.second) > visible.bottom) {
        last = first - 1;
        return;
    }
    // Pixel x blends columns floor(s0 + ds (x + 0.5) - 0.5) and the one after, clamped to the
    // edge: a margin of two pixels covers the rounding of turning that around.
    const auto pixelAtColumn = [&](float column) { return (column + 0.5f - row.s0) / row.ds - 0.5f; };
    if (visible.left > 0)
        first = std::max(first, static_cast<int>(std::floor(pixelAtColumn(static_cast<float>(visible.left - 1)))) - 2);
    if (visible.right < row.width - 1)
        last = std::min(last, static_cast<int>(std::ceil(pixelAtColumn(static_cast<float>(visible.right + 1)))) + 2);
}

// A picture drawn over a row of the frame in white of `alpha`, where it covers samples.
void drawRowOver(uint8_t* row, int y, int width, SamplePattern samples, const PlacedQuad& quad,
                 const Texels& texels, const PictureArea& visible, int alpha, LinearTexelRows& rows,
                 std::vector<uint32_t>& scratch) {
    const RowCover cover(quad, y, width, samples);
    const LinearRow along = quad.along(texels, y);
    int first = cover.anyFirst, last = cover.anyLast;
    narrowToVisible(along, visible, first, last);
    if (first > last) return;
    uint32_t* pixels = reinterpret_cast<uint32_t*>(row);
    const int count = last - first + 1;
    scratch.resize(static_cast<size_t>(width));
    rows.texels(along, first, count, scratch.data());
    // Fully covered pixels all at once; the few at an edge sample by sample.
    const int fullFirst = std::max(cover.fullFirst, first), fullLast = std::min(cover.fullLast, last);
    if (fullFirst <= fullLast)
        blendRowOver(scratch.data() + (fullFirst - first), alpha, pixels + fullFirst, fullLast - fullFirst + 1);
    for (int x = first; x <= last; ++x) {
        if (x >= fullFirst && x <= fullLast) continue;
        const int k = cover.count(x);
        if (k == 0) continue;
        const Rgba dst = pixelAt(row, x);
        const Rgba over = unpack(blendOver(scratch[x - first], alpha, pixels[x]));
        setPixel(row, x, resolve(over, dst, k, cover.samples));
    }
}
// True when every pixel of the span is opaque: a span that is all opaque under opaque white
// reaches the picture exactly as sampled.
bool allOpaque(const uint32_t* pixels, int count) {
    uint32_t all = 0xff000000u;
    for (int i = 0; i < count; ++i) all &= pixels[i];  // one pass the compiler vectorises
    return all == 0xff000000u;
}

// The field's quad in its frame buffer: the whole field, or the close-up's part enlarged.
struct FieldPlacement {
    bool enlarged;
    PlacedQuad quad;
};

FieldPlacement fieldPlacementAt(float t) {
    FieldCloseUp closeUp{0, 0, fieldWidth, fieldHeight};
    const bool enlarged = closeUpAt(t, closeUp);
    return {enlarged, PlacedQuad(viewProjection(fieldWidth, fieldHeight), fieldWidth, fieldHeight, 0, 0,
                                 enlarged ? closeUpTargetWidth : fieldWidth, enlarged ? closeUpTargetHeight : fieldHeight,
                                 closeUp.x, closeUp.y, closeUp.width, closeUp.height)};
}

// The frame buffer's quad on the screen, turned and zoomed about the screen's centre.
PlacedQuad bufferQuadAt(float t, int w, int h) {
    glm::mat4 model(1.f);
    const ScreenTurns turns = screenTurnsAt(t);
    for (int i = 0; i < turns.count; ++i) {
        model = glm::translate(model, glm::vec3(w / 2, h / 2, 0));
        model = glm::rotate(model, glm::radians(turns.turns[i].degrees), glm::vec3(0, 0, 1));
        model = glm::scale(model, glm::vec3(turns.turns[i].scale, turns.turns[i].scale, 1));
        model = glm::translate(model, glm::vec3(-(w / 2), -(h / 2), 0));
    }
    // The frame buffer's texture holds its bottom row first; it is drawn upright.
    return PlacedQuad(viewProjection(w, h) * model, w, h, 0, 0, static_cast<float>(w), static_cast<float>(h), 0,
                      fieldHeight, fieldWidth, -fieldHeight);
}

// What lies over the field on the screen: the bars, the intro slides and the title.
struct Overlays {
    bool bars;
    int barRows;
    IntroSlides slides;
    bool slidesShow;
    TitleOverlay title;
    bool titleShows;
    PlacedQuad leftQuad, rightQuad, titleQuad;
};

bool drawable(const CpuPicture& p) { return p.rgba && p.width > 0 && p.height > 0; }
Texels texelsOf(const CpuPicture& p) { return Texels{p.rgba, p.width, p.height, false}; }

Overlays overlaysAt(const CpuCompositorFrame& frame) {
    const float t = frame.showTime;
    const int w = frame.screenWidth, h = frame.screenHeight;
    const glm::mat4 screen = viewProjection(w, h);
    const IntroSlides slides = introSlidesAt(t, w);
    const TitleOverlay title = titleAt(t);
    const auto fullScreen = [&](float x, const CpuPicture& p) {
        return PlacedQuad(screen, w, h, x, 0, static_cast<float>(w), static_cast<float>(h), 0, 0,
                          static_cast<float>(p.width), static_cast<float>(p.height));
    };
    return {letterboxBarsAt(t),
            h / 8,
            slides,
            slides.visible && slides.alpha > 0,  // alpha 0 leaves every pixel as it is
            title,
            title.visible && title.alpha > 0 && drawable(frame.title),
            fullScreen(slides.leftX, frame.introSlideLeft),
            fullScreen(slides.rightX, frame.introSlideRight),
            fullScreen(0, frame.title)};
}
// The field into its frame buffer: nearest texels, over what the buffer holds.
void drawFieldIntoBuffer(RowWorkers& workers, float t, const uint32_t* field, const Rgba& colour,
                         std::vector<uint32_t>& fieldFbo) {
    const bool opaqueWhite = colour.r == 255 && colour.g == 255 && colour.b == 255 && colour.a == 255;
    const FieldPlacement placement = fieldPlacementAt(t);
    const Texels texelsOfField{reinterpret_cast<const uint8_t*>(field), fieldWidth, fieldHeight, false};
    workers.run(fieldHeight, [&](int begin, int end) {
        std::vector<uint32_t> texels(fieldWidth);
        for (int y = begin; y < end; ++y) {
            uint32_t* row = fieldFbo.data() + static_cast<size_t>(y) * fieldWidth;
            const RowCover cover(placement.quad, y, fieldWidth, oneSample);
            if (cover.anyFirst > cover.anyLast) continue;
            const int first = cover.anyFirst, count = cover.anyLast - cover.anyFirst + 1;
            // At natural size each pixel's centre is its texel's: the field's own row is read.
            const uint32_t* sampled = field + static_cast<size_t>(y) * fieldWidth;
            if (placement.enlarged) {
                nearestTexelsAlongRow(placement.quad.along(texelsOfField, y), first, count, texels.data() + first);
                sampled = texels.data();
            }
            if (opaqueWhite && allOpaque(sampled + first, count)) {
                std::copy_n(sampled + first, count, row + first);
                continue;
            }
            for (int x = first; x <= cover.anyLast; ++x) {
                const Rgba texel = unpack(sampled[x]);
                row[x] = opaqueWhite && texel.a == 255 ? sampled[x] : pack(blend(tinted(colour, texel), unpack(row[x])));
            }
        }
    });
}

// The frame buffer on the screen over black, then the bars, the slides and the title.
void drawScreen(RowWorkers& workers, const CpuCompositorFrame& frame, const Rgba& colour,
                const std::vector<uint32_t>& fieldFbo, std::vector<uint8_t>& screen) {
    const int w = frame.screenWidth, h = frame.screenHeight;
    const SamplePattern samples =
        frame.samples != 4             ? oneSample
        : frame.targetRowsTopFirst ? SamplePattern{fourSamplesTopRowFirst, 4}
                                       : SamplePattern{fourSamplesBottomRowFirst, 4};
    const bool opaqueWhite = colour.r == 255 && colour.g == 255 && colour.b == 255 && colour.a == 255;
    const PlacedQuad bufferQuad = bufferQuadAt(frame.showTime, w, h);
    const Texels buffer{reinterpret_cast<const uint8_t*>(fieldFbo.data()), fieldWidth, fieldHeight, true};
    const bool oneToOne = screenTurnsAt(frame.showTime).count == 0 && w == fieldWidth && h == fieldHeight;
    const Overlays over = overlaysAt(frame);
    const Rgba black = {0, 0, 0, 255};

    // The samples of [x0, x1] the buffer's quad covers in part, or in full with a texel that is
    // not opaque or a colour that is not opaque white, blended over black and resolved.
    const auto blendOverBlack = [&](uint8_t* row, const uint32_t* pixels, const RowCover& cover, int x0, int x1) {
        for (int x = x0; x <= x1; ++x) {
            const int k = cover.count(x);
            const Rgba texel = unpack(pixels[x]);
            if (k == samples.count && opaqueWhite && texel.a == 255) continue;
            const Rgba drawn = k == 0 ? black : blend(tinted(colour, texel), black);
            setPixel(row, x, resolve(drawn, black, k, samples.count));
        }
    };

    workers.run(h, [&](int begin, int end) {
        std::vector<uint32_t> scratch;
        LinearTexelRows fieldRows, leftSlideRows, rightSlideRows, titleRows;
        for (int y = begin; y < end; ++y) {
            uint8_t* row = screen.data() + static_cast<size_t>(y) * w * 4;
            uint32_t* pixels = reinterpret_cast<uint32_t*>(row);
            // Under a bar the field never shows.
            const bool underBar = over.bars && (y < over.barRows || y >= h - over.barRows);
            const RowCover cover(bufferQuad, y, w, samples);
            const bool fieldShows = !underBar && cover.anyFirst <= cover.anyLast;
            // Black where the field's texels will not be written.
            std::fill(pixels, pixels + (fieldShows ? cover.anyFirst : w), pack(black));
            if (fieldShows) {
                std::fill(pixels + cover.anyLast + 1, pixels + w, pack(black));
                // Unturned at the frame buffer's own size, each pixel's centre is its texel's.
                const int first = cover.anyFirst, last = cover.anyLast;
                if (oneToOne)
                    std::copy_n(fieldFbo.data() + static_cast<size_t>(y) * fieldWidth + first, last - first + 1,
                                pixels + first);
                else
                    fieldRows.texels(bufferQuad.along(buffer, y), first, last - first + 1, pixels + first);
                const int fullFirst = std::max(cover.fullFirst, first), fullLast = std::min(cover.fullLast, last);
                if (fullFirst > fullLast) {
                    blendOverBlack(row, pixels, cover, first, last);
                } else {
                    blendOverBlack(row, pixels, cover, first, fullFirst - 1);
                    if (!(opaqueWhite && allOpaque(pixels + fullFirst, fullLast - fullFirst + 1)))
                        blendOverBlack(row, pixels, cover, fullFirst, fullLast);
                    blendOverBlack(row, pixels, cover, fullLast + 1, last);
                }
            }
            if (over.slidesShow) {
                if (drawable(frame.introSlideLeft))
                    drawRowOver(row, y, w, samples, over.leftQuad, texelsOf(frame.introSlideLeft),
                                frame.introSlideLeft.visible, over.slides.alpha,
                                leftSlideRows, scratch);
                if (drawable(frame.introSlideRight))
                    drawRowOver(row, y, w, samples, over.rightQuad, texelsOf(frame.introSlideRight),
                                frame.introSlideRight.visible, over.slides.alpha,
                                rightSlideRows, scratch);
            }
            if (over.titleShows)
                drawRowOver(row, y, w, samples, over.titleQuad, texelsOf(frame.title), frame.title.visible,
                            over.title.alpha, titleRows, scratch);
            // While the row is still in the cache.
            if (frame.blueFirst) ofSwapRedAndBlue(row, static_cast<size_t>(w));
        }
    });
}
}  // namespace

CpuCompositor::CpuCompositor() : fieldFbo_(fieldCells, pack({255, 255, 255, 0})) {}

void CpuCompositor::compose(const CpuCompositorFrame& frame) {
    const int w = frame.screenWidth, h = frame.screenHeight;
    frame_.resize(static_cast<size_t>(std::max(w, 0)) * std::max(h, 0) * 4);
    if (w <= 0 || h <= 0) return;
    const Rgba colour = {frame.colourInForce[0], frame.colourInForce[1], frame.colourInForce[2],
                         frame.colourInForce[3]};
    drawFieldIntoBuffer(workers_, frame.showTime, frame.field, colour, fieldFbo_);
    drawScreen(workers_, frame, colour, fieldFbo_, frame_);
}

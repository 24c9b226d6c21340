// The field compositor on the processor: the frame drawFieldCompositor draws, composed in
// memory from the painted field and the pictures' pixels, for the fields' processor path on a
// software renderer, where the renderer's own drawing of it costs more than the fields.
// It places, samples, blends and covers pixels as the renderer does: the corners through the
// same vertex transform in float on a 1/256-pixel grid, nearest texels into the field's frame
// buffer, bilinear texels in float from it and from the pictures, 8-bit alpha blending, and
// the standard four-sample pattern at the edges of a turned or shifted picture when the
// target is multisampled (the samples averaged, as the resolve does).
// It keeps the field's frame buffer between frames, as the renderer's is kept.
// Use: CpuCompositor compositor;
//      compositor.compose({showTime, w, h, fields.paint(), slideLeft, slideRight, title, colour, 4});
//      then compositor.frame() (w x h RGBA8, rows top first); the colour left is opaque white.
//      A frame for a window's own byte order: the same with blueFirst set (BGRA8).
#pragma once
#include "fields/row_workers.h"
#include "render/picture_area.h"
#include <array>
#include <cstdint>
#include <vector>

// RGBA8 pixels, rows top first; an empty picture (no pixels) draws nothing. Beyond `visible`
// every texel is transparent, and the pixels that sample only such texels are left as they are
// (the whole picture unless told otherwise: visibleAreaOf).
struct CpuPicture {
    const uint8_t* rgba = nullptr;
    int width = 0;
    int height = 0;
    PictureArea visible;
};

struct CpuCompositorFrame {
    float showTime = 0;
    int screenWidth = 0;
    int screenHeight = 0;
    const uint32_t* field = nullptr;  // 1280 x 720 RGBA8, as CpuFields::paint()
    CpuPicture introSlideLeft, introSlideRight, title;
    std::array<int, 4> colourInForce = {255, 255, 255, 255};  // the drawing colour the frame starts with
    int samples = 4;  // of the target: 4, or 1 for one sample at each pixel's centre
    // A window keeps its rows top first in memory, a frame buffer bottom first; the renderer
    // lays its sample pattern in memory's order.
    bool targetRowsTopFirst = true;
    // The frame's bytes as BGRA, the order a window keeps them in, rather than RGBA.
    bool blueFirst = false;
};

class CpuCompositor {
public:
    CpuCompositor();

    void compose(const CpuCompositorFrame& frame);
    // The last composed frame: screenWidth x screenHeight RGBA8 (BGRA8 where asked), rows top
    // first.
    const uint8_t* frame() const { return frame_.data(); }

private:
    std::vector<uint32_t> fieldFbo_;
    std::vector<uint8_t> frame_;
    RowWorkers workers_;
};

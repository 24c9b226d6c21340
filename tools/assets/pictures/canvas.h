// A cairo drawing surface with the few helpers the picture generators share: fonts loaded
// straight from their files (so the lettering never depends on what fontconfig picks),
// text fitted into a box, and writing the result as an 8-bit RGBA PNG (always four channels,
// opaque or not).
#pragma once

#include <cairo.h>

#include <string>

namespace assets {

// A font face loaded from a TrueType file, owned for the life of the process.
cairo_font_face_t* loadFontFace(const std::string& path);

struct Box {
    double x, y, w, h;
};

enum class Align { Left, Centre, Right };

class Canvas {
public:
    // A fully transparent ARGB surface; fill it to make an opaque picture.
    Canvas(int width, int height);
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    cairo_t* cr() const { return context; }
    int width() const { return w; }
    int height() const { return h; }

    void fill(double r, double g, double b, double a = 1.0);

    // Font size at which `text` in `face` fits inside `maxWidth` x `maxHeight` (ink extents),
    // capped at `maxSize`.
    double fittingSize(cairo_font_face_t* face, const std::string& text, double maxWidth,
                       double maxHeight, double maxSize) const;

    // Font size at which capital letters of `face` stand `capHeight` tall.
    double sizeForCapHeight(cairo_font_face_t* face, double capHeight) const;

    // Adds the outline of `text` to the current path with its ink box aligned in `box`
    // horizontally by `align` and centred vertically; returns the ink box it occupies.
    Box textPath(cairo_font_face_t* face, double size, const std::string& text, const Box& box,
                 Align align) const;

    // Adds the outline of `text` standing on `baseline`, its ink aligned by `align` at x
    // (left edge, centre or right edge); returns the ink box.
    Box textPathOnBaseline(cairo_font_face_t* face, double size, const std::string& text, double x,
                           double baseline, Align align) const;

    // Writes the surface as a PNG with four 8-bit channels; throws on failure.
    void writePng(const std::string& path) const;

private:
    int w, h;
    cairo_surface_t* surface;
    cairo_t* context;
};

}  // namespace assets

/*
 * Measures text, adds its outline to a cairo path and saves the surface as a PNG. Callers load a
 * face, choose a size with fittingSize or sizeForCapHeight, add the outline with one of the
 * textPath methods, then paint it themselves through cr(). Measuring and outlining share one
 * context, so the face and size set by a measurement are those the outline is drawn with; the
 * const methods still change that state. Failures to load a font or write a picture are thrown as
 * runtime_error.
 */
#include "canvas.h"

#include <cairo-ft.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <stb/stb_image_write.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <stdexcept>
#include <vector>

namespace assets {

namespace {

// The library starts on the first call and is shared by later ones. If the start throws, the
// static stays uninitialised and the next call tries again.
FT_Library freeType() {
    static FT_Library library = [] {
        FT_Library lib = nullptr;
        if (FT_Init_FreeType(&lib) != 0) throw std::runtime_error("FreeType did not start");
        return lib;
    }();
    return library;
}

// Leaves `face` and `size` set on the context. The textPath methods depend on this:
// cairo_text_path takes no font arguments and would otherwise use whatever was selected before.
cairo_text_extents_t inkExtents(cairo_t* cr, cairo_font_face_t* face, double size,
                                const std::string& text) {
    cairo_set_font_face(cr, face);
    cairo_set_font_size(cr, size);
    cairo_text_extents_t ext;
    cairo_text_extents(cr, text.c_str(), &ext);
    return ext;
}

}  // namespace

cairo_font_face_t* loadFontFace(const std::string& path) {
    FT_Face ftFace = nullptr;
    if (FT_New_Face(freeType(), path.c_str(), 0, &ftFace) != 0)
        throw std::runtime_error("cannot load font " + path);
    // Unhinted outlines: the same shapes at every size, smooth at display sizes.
    return cairo_ft_font_face_create_for_ft_face(ftFace, FT_LOAD_NO_HINTING);
}

Canvas::Canvas(int width, int height)
    : w(width),
      h(height),
      surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      context(cairo_create(surface)) {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    // Hinted metrics would round advances to whole pixels, and extents would no longer scale in
    // proportion to the size as fittingSize and sizeForCapHeight assume.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_set_font_options(context, options);
    cairo_font_options_destroy(options);
}

Canvas::~Canvas() {
    cairo_destroy(context);
    cairo_surface_destroy(surface);
}

void Canvas::fill(double r, double g, double b, double a) {
    cairo_save(context);
    // SOURCE replaces the pixels, alpha included, where the default operator would blend a
    // translucent colour with what is there. The save and restore keep the caller's operator and
    // colour.
    cairo_set_operator(context, CAIRO_OPERATOR_SOURCE);
    cairo_set_source_rgba(context, r, g, b, a);
    cairo_paint(context);
    cairo_restore(context);
}

double Canvas::fittingSize(cairo_font_face_t* face, const std::string& text, double maxWidth,
                           double maxHeight, double maxSize) const {
    // Ink extents scale linearly with the size, so one measurement decides it.
    const double probe = 100.0;
    cairo_text_extents_t ext = inkExtents(context, face, probe, text);
    double size = maxSize;
    // Ink 400 wide at the probe size with maxWidth 800 gives 100 * 800 / 400 = 200. Text without
    // ink, such as an empty string, has zero extents; it skips both divisions and gets maxSize.
    if (ext.width > 0) size = std::min(size, probe * maxWidth / ext.width);
    if (ext.height > 0) size = std::min(size, probe * maxHeight / ext.height);
    return size;
}

double Canvas::sizeForCapHeight(cairo_font_face_t* face, double capHeight) const {
    const double probe = 100.0;
    // The ink height of "H" stands for the cap height, so the face must have ink for that letter:
    // the height is the divisor.
    return probe * capHeight / inkExtents(context, face, probe, "H").height;
}

Box Canvas::textPath(cairo_font_face_t* face, double size, const std::string& text, const Box& box,
                     Align align) const {
    cairo_text_extents_t ext = inkExtents(context, face, size, text);
    double left = box.x;
    if (align == Align::Centre) left = box.x + (box.w - ext.width) / 2;
    if (align == Align::Right) left = box.x + box.w - ext.width;
    double top = box.y + (box.h - ext.height) / 2;
    // Cairo places text by its origin, not its ink. Subtracting the bearings puts the ink's
    // top-left corner at (left, top); y_bearing is negative for ink above the baseline, so the
    // origin moves down.
    cairo_move_to(context, left - ext.x_bearing, top - ext.y_bearing);
    cairo_text_path(context, text.c_str());
    return Box{left, top, ext.width, ext.height};
}

Box Canvas::textPathOnBaseline(cairo_font_face_t* face, double size, const std::string& text, double x,
                               double baseline, Align align) const {
    cairo_text_extents_t ext = inkExtents(context, face, size, text);
    double left = x;
    if (align == Align::Centre) left = x - ext.width / 2;
    if (align == Align::Right) left = x - ext.width;
    // Only x is corrected by a bearing here: y stays on the baseline, so lines with different
    // letters still stand level.
    cairo_move_to(context, left - ext.x_bearing, baseline);
    cairo_text_path(context, text.c_str());
    return Box{left, baseline + ext.y_bearing, ext.width, ext.height};
}

void Canvas::writePng(const std::string& path) const {
    // Cairo's own writer drops the alpha channel of opaque pictures, and the show needs four
    // channels in every file: convert premultiplied ARGB to straight RGBA and write that.
    cairo_surface_flush(surface);
    const unsigned char* data = cairo_image_surface_get_data(surface);
    const int stride = cairo_image_surface_get_stride(surface);
    std::vector<unsigned char> rgba(static_cast<size_t>(w) * h * 4);
    for (int y = 0; y < h; ++y) {
        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
        for (int x = 0; x < w; ++x) {
            const uint32_t argb = row[x];
            const unsigned alpha = argb >> 24;
            unsigned char* out = &rgba[(static_cast<size_t>(y) * w + x) * 4];
            for (int c = 0; c < 3; ++c) {
                const unsigned premultiplied = (argb >> (16 - 8 * c)) & 0xff;
                // Undoes the premultiplication, with alpha / 2 added to round to nearest: 64 at
                // alpha 128 gives (16320 + 64) / 128 = 128. Alpha 0 holds no colour to recover and
                // would divide by zero, so it becomes black.
                out[c] = alpha == 0 ? 0 : static_cast<unsigned char>((premultiplied * 255 + alpha / 2) / alpha);
            }
            out[3] = static_cast<unsigned char>(alpha);
        }
    }
    // Written beside and renamed over, so that nobody reading the data folder meanwhile (a
    // show, another build) ever sees half a picture.
    const std::string partial = path + ".part" + std::to_string(getpid());
    stbi_write_png_compression_level = 9;
    // The rename runs only after a successful write, so a failed write leaves an existing picture
    // at `path` as it was. Either failure removes the partial file before throwing.
    if (!stbi_write_png(partial.c_str(), w, h, 4, rgba.data(), w * 4) ||
        std::rename(partial.c_str(), path.c_str()) != 0) {
        std::remove(partial.c_str());
        throw std::runtime_error("cannot write " + path);
    }
}

}  // namespace assets

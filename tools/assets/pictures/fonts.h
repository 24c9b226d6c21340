// The Debian DejaVu faces the pictures are lettered in, loaded from one font folder.
#pragma once

#include <cairo.h>

#include <string>

namespace assets {

struct Fonts {
    cairo_font_face_t* sans;
    cairo_font_face_t* sansBold;
    cairo_font_face_t* serifBold;
    cairo_font_face_t* monoBold;

    static Fonts load(const std::string& folder);
};

}  // namespace assets

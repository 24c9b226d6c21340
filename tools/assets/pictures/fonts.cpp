/*
 * Loads four faces in the order the struct declares them, which the positional initialiser depends
 * on; a failed load throws.
 */
#include "fonts.h"

#include "canvas.h"

namespace assets {

Fonts Fonts::load(const std::string& folder) {
    return Fonts{loadFontFace(folder + "/DejaVuSans.ttf"), loadFontFace(folder + "/DejaVuSans-Bold.ttf"),
                 loadFontFace(folder + "/DejaVuSerif-Bold.ttf"),
                 loadFontFace(folder + "/DejaVuSansMono-Bold.ttf")};
}

}  // namespace assets

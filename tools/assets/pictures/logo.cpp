// The show's logo, imprinted into the field for the last stretch: a cell with its spots
// beside the show's name.
#include "imprint_pictures.h"
#include "shapes.h"

#include <cmath>

namespace assets {

void writeWhite(const std::string& dataDir) {
    Canvas canvas(kImprintWidth, kImprintHeight);
    canvas.fill(1, 1, 1);
    canvas.writePng(dataDir + "/white.png");
}

// Sizes are chosen from left to right and top to bottom: the cell fixes where the text begins, and
// the title's ink box then places the rule and the tagline and sets their width.
void writeLogo(const Fonts& fonts, const std::string& dataDir) {
    Canvas canvas(kImprintWidth, kImprintHeight);
    canvas.fill(1, 1, 1);
    cairo_t* cr = canvas.cr();
    cairo_set_source_rgb(cr, 0, 0, 0);

    const Box& safe = kImprintSafeArea;
    // Gives the centre (360, 360). With half the 22 stroke outside the radius, the ring starts at
    // x = 229, inside the safe area's 200.
    const double cellRadius = 120, cx = safe.x + 40 + cellRadius, cy = safe.y + safe.h / 2;

    // The cell: a thick ring holding spots of a Turing pattern.
    cairo_set_line_width(cr, 22);
    cairo_arc(cr, cx, cy, cellRadius, 0, 2 * M_PI);
    cairo_stroke(cr);
    // Offsets from the cell's centre, then the radius. The farthest spot, {62, 66, 10}, reaches
    // about 101, short of the ring's inner edge at 109.
    const double spots[][3] = {{-38, -40, 24}, {34, -52, 18}, {46, 12, 26}, {-14, 28, 20},
                               {-58, 30, 14}, {8, 74, 14}, {62, 66, 10}, {-6, -8, 10}};
    for (const auto& s : spots) {
        // Without a new subpath, cairo_arc would join each circle to the one before with a line,
        // and the fill would include the area between.
        cairo_new_sub_path(cr);
        cairo_arc(cr, cx + s[0], cy + s[1], s[2], 0, 2 * M_PI);
    }
    cairo_fill(cr);

    const double textLeft = cx + cellRadius + 50, textRight = safe.x + safe.w - 20;
    const Box titleBox{textLeft, cy - 120, textRight - textLeft, 130};
    double size = canvas.fittingSize(fonts.sansBold, "MORPHOGEN", titleBox.w, titleBox.h, 1e9);
    Box title = canvas.textPath(fonts.sansBold, size, "MORPHOGEN", titleBox, Align::Left);
    cairo_fill(cr);

    cairo_rectangle(cr, title.x, title.y + title.h + 26, title.w, 14);
    cairo_fill(cr);

    // The rule ends 40 below the title's ink, so the tagline's box starts 26 beneath it.
    const Box tagBox{title.x, title.y + title.h + 66, title.w, 48};
    const char* tagline = "grown, not drawn";
    double tagSize = canvas.fittingSize(fonts.sansBold, tagline, tagBox.w, tagBox.h, 1e9);
    canvas.textPath(fonts.sansBold, tagSize, tagline, tagBox, Align::Left);
    cairo_fill(cr);

    canvas.writePng(dataDir + "/1.png");
}

}  // namespace assets

// A 3.5-inch floppy disk, front view: dark shell with a cut corner, metal shutter with its
// window, paper label, write-protect notch.
#include "imprint_pictures.h"
#include "shapes.h"

#include <cmath>

namespace assets {

void writeFloppy(const std::string& dataDir) {
    Canvas canvas(kImprintWidth, kImprintHeight);
    canvas.fill(1, 1, 1);
    cairo_t* cr = canvas.cr();

    const double size = 400, x = (kImprintWidth - size) / 2, y = (kImprintHeight - size) / 2;
    const double corner = 14, cut = 34;

    // Shell, with the top-right corner cut off.
    cairo_move_to(cr, x + corner, y);
    cairo_line_to(cr, x + size - cut, y);
    cairo_line_to(cr, x + size, y + cut);
    cairo_line_to(cr, x + size, y + size - corner);
    cairo_arc(cr, x + size - corner, y + size - corner, corner, 0, M_PI / 2);
    cairo_line_to(cr, x + corner, y + size);
    cairo_arc(cr, x + corner, y + size - corner, corner, M_PI / 2, M_PI);
    cairo_line_to(cr, x, y + corner);
    cairo_arc(cr, x + corner, y + corner, corner, M_PI, 1.5 * M_PI);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 0.08, 0.09, 0.11);
    cairo_fill(cr);

    // Metal shutter across the top, and the window onto the disk inside it.
    const double shutterX = x + 0.25 * size, shutterW = 0.5 * size, shutterH = 0.36 * size;
    cairo_rectangle(cr, shutterX, y, shutterW, shutterH);
    cairo_set_source_rgb(cr, 0.72, 0.74, 0.77);
    cairo_fill(cr);
    cairo_rectangle(cr, shutterX + 0.62 * shutterW, y + 0.12 * shutterH, 0.2 * shutterW, 0.74 * shutterH);
    cairo_set_source_rgb(cr, 0.08, 0.09, 0.11);
    cairo_fill(cr);

    // Paper label with a few ruled lines.
    const double labelX = x + 0.14 * size, labelY = y + 0.48 * size;
    const double labelW = 0.72 * size, labelH = 0.52 * size - 12;
    roundedRectPath(cr, labelX, labelY, labelW, labelH, 8);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    cairo_set_source_rgb(cr, 0.55, 0.57, 0.6);
    for (int i = 1; i <= 3; ++i) {
        cairo_rectangle(cr, labelX + 24, labelY + i * labelH / 4 - 3, labelW - 48, 6);
    }
    cairo_fill(cr);

    // Write-protect notch and the density hole at the bottom corners.
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_rectangle(cr, x + 14, y + size - 56, 24, 30);
    cairo_rectangle(cr, x + size - 38, y + size - 56, 24, 30);
    cairo_fill(cr);

    canvas.writePng(dataDir + "/floppy720.png");
}

}  // namespace assets

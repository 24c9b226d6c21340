/*
 * Builds closed outlines in the current path and leaves filling or stroking to the caller. Each
 * shape starts its own subpath, so several can be gathered and painted together, as the greetings
 * do with pairs of stars.
 */
#include "shapes.h"

#include <cmath>

namespace assets {

// Runs clockwise from the top right; cairo_arc draws a line to each arc's start, which makes the
// straight sides. The radius should not exceed half the shorter side, or the corners overlap.
void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius) {
    const double quarter = M_PI / 2;
    cairo_new_sub_path(cr);
    cairo_arc(cr, x + w - radius, y + radius, radius, -quarter, 0);
    cairo_arc(cr, x + w - radius, y + h - radius, radius, 0, quarter);
    cairo_arc(cr, x + radius, y + h - radius, radius, quarter, 2 * quarter);
    cairo_arc(cr, x + radius, y + radius, radius, 2 * quarter, 3 * quarter);
    cairo_close_path(cr);
}

void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points) {
    cairo_new_sub_path(cr);
    for (int i = 0; i < 2 * points; ++i) {
        // Starts at the top, as y grows downwards. Five points give ten vertices 36 degrees apart,
        // alternating outer and inner.
        double angle = -M_PI / 2 + i * M_PI / points;
        double r = (i % 2 == 0) ? outer : inner;
        cairo_line_to(cr, cx + r * std::cos(angle), cy + r * std::sin(angle));
    }
    cairo_close_path(cr);
}

void heartPath(cairo_t* cr, double cx, double cy, double size) {
    // Two lobes and a point, `size` wide, centred on (cx, cy).
    const double s = size / 2;
    cairo_new_sub_path(cr);
    cairo_move_to(cr, cx, cy + 0.95 * s);
    cairo_curve_to(cr, cx - 0.2 * s, cy + 0.6 * s, cx - s, cy + 0.2 * s, cx - s, cy - 0.35 * s);
    cairo_curve_to(cr, cx - s, cy - 0.85 * s, cx - 0.35 * s, cy - 1.05 * s, cx, cy - 0.5 * s);
    cairo_curve_to(cr, cx + 0.35 * s, cy - 1.05 * s, cx + s, cy - 0.85 * s, cx + s, cy - 0.35 * s);
    cairo_curve_to(cr, cx + s, cy + 0.2 * s, cx + 0.2 * s, cy + 0.6 * s, cx, cy + 0.95 * s);
    cairo_close_path(cr);
}

}  // namespace assets

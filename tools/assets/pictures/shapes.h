// Path builders for the few shapes the pictures use; each adds to cairo's current path.
#pragma once

#include <cairo.h>

namespace assets {

void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius);
void starPath(cairo_t* cr, double cx, double cy, double outer, double inner, int points);
void heartPath(cairo_t* cr, double cx, double cy, double size);

}  // namespace assets

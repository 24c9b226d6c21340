#include "slides.h"

#include "canvas.h"

#include <vector>

namespace assets {

namespace {

// The letterbox bars cover an eighth of the screen at the top and at the bottom.
constexpr double kBarHeight = kSlideHeight / 8.0;

struct Line {
    const char* text;
    cairo_font_face_t* face;
    double capHeight;
    bool accent;    // drawn in the accent colour
};

void setLight(cairo_t* cr, bool accent, double alpha = 1.0) {
    if (accent)
        cairo_set_source_rgba(cr, 1.0, 0.62, 0.24, alpha);
    else
        cairo_set_source_rgba(cr, 0.98, 0.98, 0.96, alpha);
}

// Fills the current path in the light colour over a soft dark halo made of widening strokes.
void fillWithHalo(cairo_t* cr, bool accent, double scale) {
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    for (double width : {64.0, 44.0, 28.0, 14.0}) {
        cairo_set_source_rgba(cr, 0.02, 0.03, 0.05, 0.16);
        cairo_set_line_width(cr, width * scale);
        cairo_stroke_preserve(cr);
    }
    setLight(cr, accent);
    cairo_fill(cr);
}

// Stacks `lines` from `top` down, a gap between one line's baseline and the next line's
// capitals, aligned in [left, left + width]; returns the last baseline.
double drawLines(const Canvas& canvas, const std::vector<Line>& lines, double left, double width,
                 double top, double gap, Align align, double haloScale) {
    double anchor = left;
    if (align == Align::Centre) anchor = left + width / 2;
    if (align == Align::Right) anchor = left + width;
    double baseline = top;
    for (const Line& line : lines) {
        double size = canvas.sizeForCapHeight(line.face, line.capHeight);
        double fitting = canvas.fittingSize(line.face, line.text, width, 1e9, size);
        baseline += line.capHeight * fitting / size;
        canvas.textPathOnBaseline(line.face, fitting, line.text, anchor, baseline, align);
        fillWithHalo(canvas.cr(), line.accent, haloScale);
        baseline += gap;
    }
    return baseline - gap;
}

void accentBar(cairo_t* cr, double x, double y, double w, double h) {
    cairo_rectangle(cr, x, y, w, h);
    fillWithHalo(cr, true, 0.6);
}

}  // namespace

void writeIntroSlides(const Fonts& fonts, const std::string& dataDir) {
    {
        // Enters from the left: text in the upper-left quarter.
        Canvas canvas(kSlideWidth, kSlideHeight);
        const double left = 420, top = kBarHeight + 190;
        std::vector<Line> lines = {
            {"NOTHING HERE IS PRE-RENDERED", fonts.sansBold, 60, true},
            {"every pattern you see", fonts.sansBold, 150, false},
            {"grows while you watch", fonts.sansBold, 150, false},
        };
        double bottom = drawLines(canvas, lines, left, 1800, top, 70, Align::Left, 1.0);
        accentBar(canvas.cr(), left - 90, top, 22, bottom - top);
        canvas.writePng(dataDir + "/21.png");
    }
    {
        // Enters from the right: text in the lower-right quarter, clear of the first.
        Canvas canvas(kSlideWidth, kSlideHeight);
        const double right = kSlideWidth - 420, width = 1800;
        const double top = kSlideHeight - kBarHeight - 190 - (60 + 150 + 150 + 2 * 70);
        std::vector<Line> lines = {
            {"TWO CHEMICALS, ONE RULE", fonts.sansBold, 60, true},
            {"feed 0.042", fonts.sansBold, 150, false},
            {"kill 0.0646", fonts.sansBold, 150, false},
        };
        double bottom = drawLines(canvas, lines, right - width, width, top, 70, Align::Right, 1.0);
        accentBar(canvas.cr(), right + 68, top, 22, bottom - top);
        canvas.writePng(dataDir + "/22.png");
    }
}

void writeTitle(const Fonts& fonts, const std::string& dataDir) {
    Canvas canvas(kSlideWidth, kSlideHeight);
    cairo_t* cr = canvas.cr();
    const double width = 2800, left = (kSlideWidth - width) / 2;
    const double titleHeight = 400, top = kSlideHeight / 2.0 - titleHeight / 2 - 60;

    double size = canvas.fittingSize(fonts.sansBold, "MORPHOGEN", width, titleHeight, 1e9);
    Box title = canvas.textPath(fonts.sansBold, size, "MORPHOGEN", Box{left, top, width, titleHeight},
                                Align::Centre);
    fillWithHalo(cr, false, 2.0);

    accentBar(cr, title.x, title.y + title.h + 70, title.w, 18);

    const char* subtitle = "a reaction-diffusion show in six minutes";
    Box subBox{title.x, title.y + title.h + 140, title.w, 80};
    double subSize = canvas.fittingSize(fonts.sans, subtitle, subBox.w, subBox.h, 1e9);
    canvas.textPath(fonts.sans, subSize, subtitle, subBox, Align::Centre);
    fillWithHalo(cr, false, 1.0);

    canvas.writePng(dataDir + "/44n.png");
}

void writeClosingSlide(const Fonts& fonts, const std::string& dataDir) {
    Canvas canvas(kSlideWidth, kSlideHeight);
    // Visible part: from the slide's left edge to the screen's right edge, 7/16 of the width
    // when the slide starts to move.
    const double left = 160, width = 1300, top = 600;
    std::vector<Line> lines = {
        {"MORPHOGEN", fonts.sansBold, 210, false},
        {"CODE, PICTURES AND MUSIC MADE FROM SCRATCH", fonts.sansBold, 48, true},
        {"thank you for watching", fonts.sansBold, 110, false},
    };
    double bottom = drawLines(canvas, lines, left, width, top, 80, Align::Left, 1.0);
    accentBar(canvas.cr(), left - 90, top, 22, bottom - top);
    canvas.writePng(dataDir + "/lewo.png");
}

}  // namespace assets

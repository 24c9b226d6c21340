// Twenty-two greetings to made-up groups: a small "greetings to" line over the group's name
// in large bold letters, each with one of a few ornaments so that no two look alike.
#include "imprint_pictures.h"
#include "shapes.h"

#include <algorithm>
#include <vector>

namespace assets {

namespace {

enum class Face { Sans, Serif, Mono };
enum class Ornament { None, Frame, Underline, Stars, Corners, Hearts };

// One picture's file name, wording and style. nameLines needs at least one entry, because
// drawGreeting divides the height by their number.
struct Greeting {
    const char* file;
    std::vector<const char*> nameLines;
    Face face;
    Ornament ornament;
};

// In the order the show loads them; "greet11b.png" doubles as the closing mark of the show.
const std::vector<Greeting> kGreetings = {
    {"greet1.png", {"QUASAR", "LOOM"}, Face::Sans, Ornament::None},
    {"greet2.png", {"NEBULITH"}, Face::Serif, Ornament::Underline},
    {"greet3.png", {"VEKTOR", "HAUS"}, Face::Mono, Ornament::Corners},
    {"greet4.png", {"PIXEL", "ORCHARD"}, Face::Sans, Ornament::Frame},
    {"greet5.png", {"LUMEN", "DRIFT"}, Face::Serif, Ornament::Stars},
    {"greet6.png", {"TANGENT", "FOX"}, Face::Sans, Ornament::Underline},
    {"greet7.png", {"MOIRÉ", "MONKS"}, Face::Sans, Ornament::None},
    {"greet8.png", {"OKTAVIA"}, Face::Serif, Ornament::Frame},
    {"greet9.png", {"BITCRANE"}, Face::Mono, Ornament::Underline},
    {"greet10.png", {"HALCYON", "GRID"}, Face::Sans, Ornament::Stars},
    {"greet11b.png", {"AFTERGLOW"}, Face::Sans, Ornament::Hearts},
    {"greet12.png", {"PLASMARINE"}, Face::Serif, Ornament::None},
    {"greet13.png", {"CATHODE", "OWLS"}, Face::Sans, Ornament::Frame},
    {"greet14.png", {"ZEPHYR", "CELL"}, Face::Mono, Ornament::None},
    {"greet15.png", {"SINEWAVE", "SISTERS"}, Face::Serif, Ornament::Underline},
    {"greet16.png", {"GLYPH", "WORKS"}, Face::Sans, Ornament::Corners},
    {"greet17.png", {"NULL", "HARBOUR"}, Face::Sans, Ornament::Stars},
    {"greet18.png", {"RASTER", "RABBITS"}, Face::Serif, Ornament::Frame},
    {"greet19b.png", {"VOXEL", "MOTH"}, Face::Mono, Ornament::Underline},
    {"greet20.png", {"COPPER", "KILN"}, Face::Serif, Ornament::Stars},
    {"greet21.png", {"POLYHEDRA"}, Face::Sans, Ornament::Corners},
    {"greet22h.png", {"FRACTAL", "FERRY"}, Face::Sans, Ornament::Hearts},
};

cairo_font_face_t* faceOf(const Fonts& fonts, Face face) {
    switch (face) {
        case Face::Serif: return fonts.serifBold;
        case Face::Mono: return fonts.monoBold;
        case Face::Sans: break;
    }
    return fonts.sansBold;
}

// Smallest box holding both. Right and bottom edges are compared as coordinates, then turned back
// into a width and height.
Box unite(const Box& a, const Box& b) {
    double x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    double x1 = std::max(a.x + a.w, b.x + b.w), y1 = std::max(a.y + a.h, b.y + b.h);
    return Box{x0, y0, x1 - x0, y1 - y0};
}

// Room an ornament takes round the name's ink.
struct Margins {
    // `side` is taken off both the left and the right, so it costs the name twice its value in
    // width.
    double side, top, bottom;
};

// These must cover what drawOrnament draws beyond the name's ink. Frame reaches its pad of 26 plus
// half a 16 stroke, 34 of 40; Corners 40 + 9 = 49 of 52; Underline 24 + 20 = 44 of 48. Stars and
// hearts sit beside the tag line, so they take no room from the name.
Margins marginsFor(Ornament ornament) {
    switch (ornament) {
        case Ornament::Frame: return {40, 40, 40};
        case Ornament::Corners: return {52, 52, 52};
        case Ornament::Underline: return {0, 0, 48};
        case Ornament::None:
        case Ornament::Stars:
        case Ornament::Hearts: break;
    }
    return {0, 0, 0};
}

// Paints in the context's current colour, and expects an empty path, as anything left in it would
// be painted too. `name` and `tag` are the ink boxes returned when the text was laid out.
void drawOrnament(cairo_t* cr, Ornament ornament, const Box& name, const Box& tag) {
    switch (ornament) {
        case Ornament::Frame: {
            const double pad = 26;
            roundedRectPath(cr, name.x - pad, name.y - pad, name.w + 2 * pad, name.h + 2 * pad, 28);
            cairo_set_line_width(cr, 16);
            cairo_stroke(cr);
            break;
        }
        case Ornament::Underline:
            cairo_rectangle(cr, name.x, name.y + name.h + 24, name.w, 20);
            cairo_fill(cr);
            break;
        case Ornament::Stars:
            // The centres are 42 from the tag's ink and the outer radius is 22, which leaves at
            // least 20 clear on either side.
            starPath(cr, tag.x - 42, tag.y + tag.h / 2, 22, 9.5, 5);
            starPath(cr, tag.x + tag.w + 42, tag.y + tag.h / 2, 22, 9.5, 5);
            cairo_fill(cr);
            break;
        case Ornament::Hearts:
            heartPath(cr, tag.x - 44, tag.y + tag.h / 2, 42);
            heartPath(cr, tag.x + tag.w + 44, tag.y + tag.h / 2, 42);
            cairo_fill(cr);
            break;
        case Ornament::Corners: {
            const double pad = 40, x0 = name.x - pad, y0 = name.y - pad;
            const double x1 = name.x + name.w + pad, y1 = name.y + name.h + pad;
            // A third of the height at most, so the upper and lower arms never meet beside a low
            // name: a box 150 high gets arms of 50, not 64.
            const double arm = std::min(64.0, (y1 - y0) / 3);
            // Each corner is a subpath of its own, drawn through the corner point so that its two
            // arms are joined there, while the sides between corners stay open.
            cairo_move_to(cr, x0, y0 + arm); cairo_line_to(cr, x0, y0); cairo_line_to(cr, x0 + arm, y0);
            cairo_move_to(cr, x1 - arm, y0); cairo_line_to(cr, x1, y0); cairo_line_to(cr, x1, y0 + arm);
            cairo_move_to(cr, x1, y1 - arm); cairo_line_to(cr, x1, y1); cairo_line_to(cr, x1 - arm, y1);
            cairo_move_to(cr, x0 + arm, y1); cairo_line_to(cr, x0, y1); cairo_line_to(cr, x0, y1 - arm);
            cairo_set_line_width(cr, 18);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_SQUARE);
            cairo_stroke(cr);
            break;
        }
        case Ornament::None: break;
    }
}

// Works in two passes: first it finds the name's size and the height of the whole block, then it
// draws the tag, the name and the ornament from the top down. The ornament comes last because it
// needs both ink boxes.
void drawGreeting(const Fonts& fonts, const Greeting& greeting, const std::string& path) {
    Canvas canvas(kImprintWidth, kImprintHeight);
    canvas.fill(1, 1, 1);
    cairo_t* cr = canvas.cr();
    cairo_set_source_rgb(cr, 0, 0, 0);

    const Box& safe = kImprintSafeArea;
    const Margins margins = marginsFor(greeting.ornament);
    const double tagCap = 30, tagGap = 52, lineGap = 34;

    // One size for every line of the name, the largest at which all of them fit beside the
    // ornament and below the tag line.
    cairo_font_face_t* face = faceOf(fonts, greeting.face);
    const int lines = static_cast<int>(greeting.nameLines.size());
    const double nameWidth = safe.w - 2 * margins.side;
    const double nameHeight = safe.h - tagCap - tagGap - margins.top - margins.bottom;
    // Cap height if only the height mattered. Two lines in a Frame have 360 - 30 - 52 - 40 - 40 =
    // 198, less one gap of 34, so 82 each.
    const double maxCap = (nameHeight - (lines - 1) * lineGap) / lines;
    const double maxSize = canvas.sizeForCapHeight(face, maxCap);
    double size = maxSize;
    for (const char* line : greeting.nameLines)
        size = std::min(size, canvas.fittingSize(face, line, nameWidth, 1e9, 1e9));
    // Cap height is proportional to font size, so the shrink factor applies directly: 82 at three
    // quarters of maxSize becomes 61.5.
    const double cap = maxCap * size / maxSize;

    // The whole block, tag line to ornament, centred in the safe area; lines stand on
    // baselines one cap height plus a gap apart.
    const double block = tagCap + tagGap + margins.top + lines * cap + (lines - 1) * lineGap + margins.bottom;
    // When the width did not shrink the name, the block fills the safe area: the two-line Frame
    // has 30 + 52 + 40 + 164 + 34 + 40 = 360, so top is 180. A narrower fit leaves equal space
    // above and below.
    const double top = safe.y + (safe.h - block) / 2;
    const double centre = safe.x + safe.w / 2;

    const double tagSize = canvas.sizeForCapHeight(fonts.sansBold, tagCap);
    Box tag = canvas.textPathOnBaseline(fonts.sansBold, tagSize, "greetings to", centre, top + tagCap,
                                        Align::Centre);
    cairo_fill(cr);

    // Text stands on its baseline, so the first one lies a full cap height below the top of the
    // name's room.
    double baseline = top + tagCap + tagGap + margins.top + cap;
    Box name{};
    for (int i = 0; i < lines; ++i) {
        Box ink = canvas.textPathOnBaseline(face, size, greeting.nameLines[i], centre, baseline, Align::Centre);
        // The first line replaces the zeroed box; uniting with it would stretch the name's box to
        // the picture's origin.
        name = (i == 0) ? ink : unite(name, ink);
        baseline += cap + lineGap;
    }
    // The loop only gathers outlines in the path; this paints all the name's lines at once and
    // clears the path for the ornament.
    cairo_fill(cr);

    drawOrnament(cr, greeting.ornament, name, tag);
    canvas.writePng(path);
}

}  // namespace

// A picture that cannot be written throws out of the loop, leaving the earlier ones in place and
// returning no count.
int writeGreetings(const Fonts& fonts, const std::string& dataDir) {
    for (const Greeting& greeting : kGreetings) drawGreeting(fonts, greeting, dataDir + "/" + greeting.file);
    return static_cast<int>(kGreetings.size());
}

}  // namespace assets

// Turns the frame log of a live run of the show (OF_FRAME_LOG: one frame's begin and work
// time in seconds a line) into frames per second for every second of show time, the minimum
// and median of each part of the show with its longest frame, and a PNG of the curve; on request
// the same frames per second and the parts' stretches as text, for a plot of several runs.
// Use: live_show FRAME_LOG OUT.png [--seconds N] [--rss-start KB] [--rss-end KB]
//      [--per-second FILE] [--parts FILE]
// (run_live_show.sh runs the show and calls it; compare_live_show.sh plots two runs.)
#include "phase_table.h"
#include "show_parts.h"
#include <cairo.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {
struct Options {
    std::string log, png;
    std::string perSecondFile, partsFile;  // empty: not written
    int seconds = static_cast<int>(showEnd);
    long rssStart = -1, rssEnd = -1;  // kilobytes; -1: not given
};

bool parse(int argc, char** argv, Options& o) {
    if (argc < 3) return false;
    o.log = argv[1];
    o.png = argv[2];
    for (int i = 3; i + 1 < argc; i += 2) {
        const std::string flag = argv[i];
        const long value = std::atol(argv[i + 1]);
        if (flag == "--seconds") o.seconds = static_cast<int>(value);
        else if (flag == "--rss-start") o.rssStart = value;
        else if (flag == "--rss-end") o.rssEnd = value;
        else if (flag == "--per-second") o.perSecondFile = argv[i + 1];
        else if (flag == "--parts") o.partsFile = argv[i + 1];
        else return false;
    }
    return o.seconds > 0;
}

// The longest time between two frame begins whose first lies in the part, in milliseconds.
double longestFrameMs(const ShowPart& part, const std::vector<double>& begins) {
    // The last frame has no following begin, hence no length. Begins at 10.0, 10.1 and 10.35 give
    // lengths of 100 and 250 ms, so 250 for a part holding both.
    double longest = 0;
    for (size_t i = 0; i + 1 < begins.size(); ++i) {
        const double t = begins[i] - begins.front();
        // A frame counts for the part it begins in, even when it ends in the next. The half-open
        // stretches keep a begin exactly on a cut out of the earlier part.
        for (const auto& [from, to] : part.stretches)
            if (t >= from && t < to) longest = std::max(longest, begins[i + 1] - begins[i]);
    }
    return longest * 1000;
}

// One line a second: its start in show time and the frames begun in it.
bool writePerSecond(const std::vector<int>& perSecond, const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "w");
    if (!file) return false;
    for (size_t s = 0; s < perSecond.size(); ++s) std::fprintf(file, "%zu %d\n", s, perSecond[s]);
    return std::fclose(file) == 0;
}

// One line a stretch of a part: from, to (show seconds) and the part's name, tab-separated.
bool writeParts(const std::string& path) {
    FILE* file = std::fopen(path.c_str(), "w");
    if (!file) return false;
    for (const ShowPart& part : showParts())
        for (const auto& [from, to] : part.stretches) std::fprintf(file, "%g\t%g\t%s\n", from, to, part.name.c_str());
    return std::fclose(file) == 0;
}

void drawCurve(const std::vector<int>& perSecond, const std::string& png) {
    const int width = 1400, height = 520, left = 60, right = 20, top = 40, bottom = 60;
    const double plotW = width - left - right, plotH = height - top - bottom, topFps = 70;
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    const double seconds = static_cast<double>(perSecond.size());
    // Show time to pixels: with 380 seconds, 190 falls at 60 + 1320 / 2 = 720.
    const auto x = [&](double t) { return left + plotW * t / seconds; };
    // Cairo's y grows downwards, so the rate is flipped: 0 lies at 460, 35 at 250, and 70 or more
    // on the top edge at 40.
    const auto y = [&](double fps) { return top + plotH * (1 - std::min(fps, topFps) / topFps); };
    cairo_select_font_face(cr, "sans-serif", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, 12);

    // The parts as alternating bands, named at the top.
    int index = 0;
    for (const ShowPart& part : showParts()) {
        for (const auto& [from, to] : part.stretches) {
            // With a smaller --seconds, stretches beyond the axis are dropped, and one that
            // crosses its end is cut there by the std::min below.
            if (from >= seconds) continue;
            const double shade = index % 2 ? 0.93 : 0.97;
            cairo_set_source_rgb(cr, shade, shade, 0.99);
            cairo_rectangle(cr, x(from), top, x(std::min(to, seconds)) - x(from), plotH);
            cairo_fill(cr);
            // A name is wider than a short band: 3 of 380 seconds take about 10 pixels. Stretches
            // under 10 seconds stay unnamed.
            if (to - from >= 10) {
                cairo_set_source_rgb(cr, 0.3, 0.3, 0.4);
                cairo_move_to(cr, x(from) + 3, top - 6);
                cairo_show_text(cr, part.name.c_str());
            }
        }
        // Stepped per part, not per stretch, so both stretches of the soft bodies get the same
        // shade.
        ++index;
    }
    // Lines at 20, 30 and 60 frames per second.
    for (int fps : {10, 20, 30, 40, 50, 60, 70}) {
        const bool marked = fps == 20 || fps == 30 || fps == 60;
        cairo_set_source_rgb(cr, marked ? 0.75 : 0.88, marked ? 0.55 : 0.88, marked ? 0.55 : 0.88);
        cairo_set_line_width(cr, 1);
        cairo_move_to(cr, left, y(fps));
        cairo_line_to(cr, left + plotW, y(fps));
        cairo_stroke(cr);
        cairo_set_source_rgb(cr, 0.2, 0.2, 0.2);
        cairo_move_to(cr, 25, y(fps) + 4);
        cairo_show_text(cr, std::to_string(fps).c_str());
    }
    const int tick = seconds > 100 ? 20 : 5;
    for (int t = 0; t <= seconds; t += tick) {
        cairo_move_to(cr, x(t) - 8, top + plotH + 18);
        cairo_show_text(cr, std::to_string(t).c_str());
    }
    cairo_move_to(cr, left + plotW / 2 - 80, height - 15);
    cairo_show_text(cr, "show time (s); frames per second");

    cairo_set_source_rgb(cr, 0.1, 0.35, 0.7);
    cairo_set_line_width(cr, 1.5);
    // Each count stands at the middle of its second, the same point partRate uses to assign a
    // second to a part.
    for (size_t s = 0; s < perSecond.size(); ++s) {
        const double px = x(s + 0.5), py = y(perSecond[s]);
        if (s == 0) cairo_move_to(cr, px, py);
        else cairo_line_to(cr, px, py);
    }
    cairo_stroke(cr);
    cairo_destroy(cr);
    cairo_surface_write_to_png(surface, png.c_str());
    cairo_surface_destroy(surface);
}
}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::fprintf(stderr,
                     "use: live_show FRAME_LOG OUT.png [--seconds N] [--rss-start KB] [--rss-end KB]"
                     " [--per-second FILE] [--parts FILE]\n");
        return 2;
    }
    FILE* file = std::fopen(o.log.c_str(), "r");
    if (!file) {
        std::fprintf(stderr, "cannot read %s\n", o.log.c_str());
        return 1;
    }
    std::vector<double> begins;
    double begin = 0, work = 0;
    while (std::fscanf(file, "%lf %lf", &begin, &work) == 2) begins.push_back(begin);
    std::fclose(file);
    if (begins.empty()) {
        std::fprintf(stderr, "%s holds no frames\n", o.log.c_str());
        return 1;
    }
    const std::vector<int> perSecond = framesPerSecond(begins, o.seconds);

    std::printf("Frames per second, each second of show time (row: first second):\n");
    for (size_t s = 0; s < perSecond.size(); s += 10) {
        std::printf("%4zu:", s);
        for (size_t i = s; i < std::min(s + 10, perSecond.size()); ++i) std::printf(" %3d", perSecond[i]);
        std::printf("\n");
    }
    std::printf("\n| part | seconds measured | minimum fps | median fps | longest frame (ms) |\n|---|---|---|---|---|\n");
    for (const ShowPart& part : showParts()) {
        const PartRate rate = partRate(part, perSecond);
        if (rate.seconds == 0) continue;
        std::printf("| %s | %d | %.0f | %.1f | %.0f |\n", part.name.c_str(), rate.seconds, rate.minimum, rate.median,
                    longestFrameMs(part, begins));
    }
    if (o.rssStart >= 0 || o.rssEnd >= 0)
        std::printf("\nResident memory: %.1f MB at the start, %.1f MB at the end\n", o.rssStart / 1024.0, o.rssEnd / 1024.0);
    drawCurve(perSecond, o.png);
    std::printf("Curve: %s\n", o.png.c_str());
    if (!o.perSecondFile.empty() && !writePerSecond(perSecond, o.perSecondFile)) {
        std::fprintf(stderr, "cannot write %s\n", o.perSecondFile.c_str());
        return 1;
    }
    if (!o.partsFile.empty() && !writeParts(o.partsFile)) {
        std::fprintf(stderr, "cannot write %s\n", o.partsFile.c_str());
        return 1;
    }
    return 0;
}

#include "fields/imprint_schedule.h"
#include "greetings.h"
#include <limits>

namespace {
// The greeting run to 243 s, timed to the music to the microsecond: compared in double, the
// short windows' ends summed from their starts in double.
struct PreciseWindow {
    double after;
    double before;
    int picture;
};
const PreciseWindow preciseWindows[] = {
    {199.429352, 199.429352 + 2.1, greet22h},
    {201.762665, 201.762665 + 0.2, greet3},
    {203.129700, 203.129700 + 0.2, greet7},
    {204.496246, 204.496246 + 0.2, greet4},
    {205.846344, 205.846344 + 0.2, greet1},
    {207.229736, 207.229736 + 0.2, greet2},
    {208.663269, 208.663269 + 0.2, greet13},
    {209.996582, 209.996582 + 0.2, greet5},
    {211.396698, 211.396698 + 0.2, greet12},
    {212.796906, 212.796906 + 0.2, greet9},
    {214.130493, 214.130493 + 0.2, greet8},
    {215.530426, 215.530426 + 0.2, greet6},
    {216.897186, 216.897186 + 0.2, greet18},
    {218.297394, 218.297394 + 0.2, greet14},
    {219.647552, 219.647552 + 0.2, greet19b},
    {221.047668, 221.047668 + 0.2, greet20},
    {222.414246, 222.414246 + 0.2, greet21},
    {223.814484, 223.814484 + 1.1, greet22h},
    {224.914246, 224.914246 + 0.3, greet10},  // overlaps the one before and wins
    {226.314484, 229.165009, greet15},
    {229.165009, 231.698914, greet16},
    {235.698914, 243, greet17},
};

// From 243 s on, whole seconds compared in single precision.
struct WholeSecondWindow {
    float after;
    float before;
    int picture;
};
constexpr float never = std::numeric_limits<float>::infinity();
const WholeSecondWindow wholeSecondWindows[] = {
    {268, 271, greet17},    {271, 285, logoImprint}, {286, 296, greet11b}, {298, 299, greet11b},
    {299, 321, greet11b},   {321, 326, greet11b},    {326, 331, greet11b}, {333, 338, greet11b},
    {340, 345, greet11b},   {347, 352, greet11b},    {354, 359, greet11b}, {361, never, greet11b},
};
}  // namespace

int imprintPictureAt(float showTime) {
    int picture = whiteImprint;
    const double precise = showTime;
    for (const PreciseWindow& w : preciseWindows)
        if (w.after < precise && precise < w.before) picture = w.picture;
    for (const WholeSecondWindow& w : wholeSecondWindows)
        if (w.after < showTime && showTime < w.before) picture = w.picture;
    return picture;
}

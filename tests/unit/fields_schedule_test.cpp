/*
 * Checks which picture the imprint schedule gives at a show time, first at sampled times and then
 * at the very edges of its windows. The time is a float while the bounds are doubles that mostly
 * have no exact float, so the edge tests step between neighbouring floats with nextafter. A window
 * holds the times strictly between its bounds, and whiteImprint is the answer where none applies.
 */
#include "fields/imprint_schedule.h"
#include <cmath>
#include <gtest/gtest.h>

namespace {
// Picture-table entries: the greetings are numbered as their files.
constexpr int greet3 = 3, greet10 = 10, greet11b = 11, greet15 = 15, greet16 = 16, greet17 = 17,
              greet22h = 22;

TEST(ImprintSchedule, PictureAtTheTimesThatMatter) {
    const struct {
        float time;
        int picture;
    } cases[] = {
        {0.f, whiteImprint},        {199.4f, whiteImprint},    {199.5f, greet22h},
        {201.5f, greet22h},         {201.6f, whiteImprint},    {201.8f, greet3},
        {224.9f, greet22h},         {224.9144f, greet10},      {225.2f, greet10},
        {225.3f, whiteImprint},     {228.f, greet15},          {230.f, greet16},
        {233.f, whiteImprint},      {242.4f, greet17},         {243.f, whiteImprint},
        {268.f, whiteImprint},      {270.f, greet17},          {271.f, whiteImprint},
        {280.f, logoImprint},       {285.f, whiteImprint},     {285.5f, whiteImprint},
        {290.f, greet11b},          {297.f, whiteImprint},     {298.5f, greet11b},
        {299.f, whiteImprint},      {310.f, greet11b},         {321.f, whiteImprint},
        {326.f, whiteImprint},      {332.f, whiteImprint},     {359.5f, whiteImprint},
        {361.f, whiteImprint},      {361.01f, greet11b},       {1000.f, greet11b},
    };
    for (const auto& c : cases) EXPECT_EQ(imprintPictureAt(c.time), c.picture) << "at " << c.time;
}

// The last stretch's windows one by one, and the two bounds of the greeting run that the
// loop below cannot reach: window 18 opens inside no other, window 21 closes the run.
TEST(ImprintSchedule, EachLateWindowAndTheRunsInnerBounds) {
    // The nearest float to this bound lies below it, so one step up gives the first float inside.
    const float opening18 = std::nextafter(static_cast<float>(223.814484), 1e9f);
    const float closing21 = static_cast<float>(231.698914);
    // This bound also rounds down, which makes the cast itself the last float inside.
    ASSERT_GT(double(opening18), 223.814484);
    // These asserts confirm on which side of the bounds the floats fall; with the other rounding
    // the cases below would test the wrong instants.
    ASSERT_LT(double(std::nextafter(opening18, 0.f)), 223.814484);
    ASSERT_LT(double(closing21), 231.698914);
    const struct {
        float time;
        int picture;
    } cases[] = {
        {323.f, greet11b},  // window 28
        {328.f, greet11b},  // 29
        {335.f, greet11b},  // 30
        {342.f, greet11b},  // 31
        {349.f, greet11b},  // 32
        {356.f, greet11b},  // 33
        {std::nextafter(opening18, 0.f), whiteImprint},
        {opening18, greet22h},
        {closing21, greet16},
        {std::nextafter(closing21, 1e9f), whiteImprint},
    };
    for (const auto& c : cases) EXPECT_EQ(imprintPictureAt(c.time), c.picture) << "at " << c.time;
}

// The greeting run's bounds are compared in double: a float just past a bound is inside even
// where the float nearest the bound rounds onto it.
TEST(ImprintSchedule, GreetingRunBoundsAreExactInDouble) {
    // Every window listed has a gap before it, so the float just before its opening must give
    // whiteImprint.
    const struct {
        double after, before;
        int picture;
    } windows[] = {
        {199.429352, 201.529352, 22}, {201.762665, 201.962665, 3},  {203.129700, 203.329700, 7},
        {204.496246, 204.696246, 4},  {205.846344, 206.046344, 1},  {207.229736, 207.429736, 2},
        {208.663269, 208.863269, 13}, {209.996582, 210.196582, 5},  {211.396698, 211.596698, 12},
        {212.796906, 212.996906, 9},  {214.130493, 214.330493, 8},  {215.530426, 215.730426, 6},
        {216.897186, 217.097186, 18}, {218.297394, 218.497394, 14}, {219.647552, 219.847552, 19},
        {221.047668, 221.247668, 20}, {222.414246, 222.614246, 21}, {226.314484, 229.165009, 15},
        {235.698914, 243.0, 17},
    };
    for (const auto& w : windows) {
        // A cast can land on either side of the bound. If it is not past it, a single step is
        // enough, because the cast gives the nearest float and the next one up must lie beyond.
        float firstInside = static_cast<float>(w.after);
        if (firstInside <= w.after) firstInside = std::nextafter(firstInside, 1e9f);
        const float lastBefore = std::nextafter(firstInside, 0.f);
        float lastInside = static_cast<float>(w.before);
        // Equality counts as outside too: 243.0 is exact as a float, so the last time inside is
        // the float just below it, and 243 itself must give whiteImprint.
        if (lastInside >= w.before) lastInside = std::nextafter(lastInside, 0.f);
        EXPECT_EQ(imprintPictureAt(lastBefore), whiteImprint) << "before " << w.after;
        EXPECT_EQ(imprintPictureAt(firstInside), w.picture) << "after " << w.after;
        EXPECT_EQ(imprintPictureAt(lastInside), w.picture) << "before " << w.before;
        if (w.picture != 15) {  // window 16 starts where 15 ends
            EXPECT_EQ(imprintPictureAt(std::nextafter(lastInside, 1e9f)), whiteImprint) << "at " << w.before;
        }
    }
}
}  // namespace

// The moments of the show the music lands on, in seconds of show time (the show's clock
// starts with the track).
#pragma once

#include <array>

namespace music {

constexpr double kBeat = 60.0 / 116.0;  // 116 beats per minute
constexpr double kTrackSeconds = 378.0;

namespace cue {
constexpr double kIntroSlidesFadeOut = 33.0;
constexpr double kIntroSlidesEnd = 43.0;
// The field's speed jumps; the last one starts the groove.
constexpr std::array<double, 4> kSpeedJumps = {45.0, 46.0, 47.0, 48.0};
constexpr double kCloseUp = 51.5;
constexpr double kTurnAndZoom = 67.4;
constexpr double kTitle = 88.75;
constexpr double kBreakdown = 110.0;   // smooth-life field, its speed following the loudness
constexpr double kSecondPart = 131.5;
constexpr std::array<double, 2> kShortCloseUps = {135.0, 140.0};
constexpr double kLift = 185.0;
// Openings of the greeting windows of the imprint schedule.
constexpr std::array<double, 21> kGreetings = {
    199.429352, 201.762665, 203.129700, 204.496246, 205.846344, 207.229736, 208.663269,
    209.996582, 211.396698, 212.796906, 214.130493, 215.530426, 216.897186, 218.297394,
    219.647552, 221.047668, 222.414246, 223.814484, 224.914246, 226.314484, 229.165009};
constexpr double kGreetingsEnd = 231.698914;
constexpr double kSoftBodies = 242.5;
constexpr double kClosingSlide = 258.0;
constexpr double kFieldBetweenBodies = 268.0;
constexpr double kSecondSoftBodies = 271.0;
constexpr double kFinalStretch = 275.0;
// Openings of the last stretch's imprint windows that follow a pause.
constexpr std::array<double, 7> kFinalImprints = {286.0, 298.0, 333.0, 340.0, 347.0, 354.0, 361.0};
constexpr double kFadeOut = 361.0;
}  // namespace cue

}  // namespace music

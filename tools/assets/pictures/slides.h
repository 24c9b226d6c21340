// The pictures laid over the whole screen: 3840 x 2160, transparent around light lettering
// with a dark halo, so they read over a pale or a dark field alike.
#pragma once

#include "fonts.h"

#include <string>

namespace assets {

constexpr int kSlideWidth = 3840;
constexpr int kSlideHeight = 2160;

// The two intro slides "21.png" (upper left) and "22.png" (lower right), which are shown
// together and must not overlap.
void writeIntroSlides(const Fonts& fonts, const std::string& dataDir);
// The title picture "44n.png".
void writeTitle(const Fonts& fonts, const std::string& dataDir);
// The closing slide "lewo.png"; it is drawn from 9/16 of the screen width on, so all of its
// content sits in its left part.
void writeClosingSlide(const Fonts& fonts, const std::string& dataDir);

}  // namespace assets

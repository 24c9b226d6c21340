// Which picture the reaction-diffusion shader sees on image unit 7 at a show time: the white
// picture (no imprint) outside the greeting windows, a greeting inside one, the logo slide
// after the last soft-body window. Windows are open intervals; the last one that holds wins.
#pragma once

// An index into the show's picture table (0 the white picture, then the greetings of
// greetings.h), or logoImprint for "data/1.png".
constexpr int whiteImprint = 0;
constexpr int logoImprint = -1;

int imprintPictureAt(float showTime);

// The 1280 x 720 pictures the reaction-diffusion shader reads: opaque, dark ink on white,
// white meaning "leave the field alone".
#pragma once

#include "canvas.h"
#include "fonts.h"

#include <string>

namespace assets {

constexpr int kImprintWidth = 1280;
constexpr int kImprintHeight = 720;

// The part of the field still on screen between the letterbox bars while the greeting stretch
// zooms in by up to a quarter and turns by a few degrees: ink outside it would be cut off.
constexpr Box kImprintSafeArea{200, 180, 880, 360};

// Each writes its pictures into `dataDir` and returns how many it wrote.
int writeGreetings(const Fonts& fonts, const std::string& dataDir);
void writeWhite(const std::string& dataDir);
void writeLogo(const Fonts& fonts, const std::string& dataDir);
void writeFloppy(const std::string& dataDir);

}  // namespace assets

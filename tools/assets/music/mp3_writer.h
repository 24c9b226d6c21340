// Encodes a track as a constant-bit-rate stereo MP3 with LAME, including the info frame
// that tells decoders its exact length.
#pragma once

#include "track.h"

#include <string>

namespace music {

void writeMp3(const Track& track, const std::string& path, int kilobitsPerSecond);

}  // namespace music

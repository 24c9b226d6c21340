// What is wrong with a PNG file's bytes, read from its chunks before anything is decoded: the
// decoder behind ofImage skips the chunks' CRCs and decodes a picture cut short at a chunk's end
// as far as it goes, so a damaged file could otherwise show as a picture with a grey tail.
// Use: const std::string damage = ofPngDamage(bytes.data(), bytes.size()); if (!damage.empty()) ...
#pragma once
#include <cstddef>
#include <string>

// Empty for a file whose chunks are whole and match their CRCs from the IHDR up to the IEND;
// otherwise one clause saying what is wrong and where ("chunk IDAT at byte 57 fails its CRC").
std::string ofPngDamage(const unsigned char* bytes, size_t size);

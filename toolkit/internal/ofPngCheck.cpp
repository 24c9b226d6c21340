/*
 * Walks a PNG's chunks from the signature to IEND and returns the first fault found as a clause,
 * or an empty string. The order of the checks matters: room for a chunk's fixed fields is proved
 * before its length and type are read, and room for its data before the CRC runs over it. Nothing
 * is decompressed, and bytes after IEND are not looked at.
 */
#include "ofPngCheck.h"
#include <array>
#include <cstdint>
#include <cstring>

namespace {
const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

// The CRC-32 of PNG (ISO 3309), over a chunk's type and data.
const std::array<uint32_t, 256>& crcTable() {
    // Built once, on the first call; the language makes concurrent first callers wait for it.
    static const std::array<uint32_t, 256> table = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t n = 0; n < 256; ++n) {
            uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    return table;
}

uint32_t crcOf(const unsigned char* bytes, size_t size) {
    const std::array<uint32_t, 256>& table = crcTable();
    uint32_t c = 0xffffffffu;
    for (size_t i = 0; i < size; ++i) c = table[(c ^ bytes[i]) & 0xff] ^ (c >> 8);
    return c ^ 0xffffffffu;
}

uint32_t bigEndian(const unsigned char* bytes) {
    // Widened before shifting, since a byte promotes to signed int, which 0x89 << 24 would
    // overflow.
    return uint32_t{bytes[0]} << 24 | uint32_t{bytes[1]} << 16 | uint32_t{bytes[2]} << 8 | bytes[3];
}

std::string chunkAt(const std::string& type, size_t offset) {
    return "chunk " + type + " at byte " + std::to_string(offset);
}

// A chunk's type is four ASCII letters; anything else is no chunk at all.
std::string printableType(const unsigned char* type) {
    for (int i = 0; i < 4; ++i)
        if (!((type[i] >= 'A' && type[i] <= 'Z') || (type[i] >= 'a' && type[i] <= 'z'))) return "?";
    return std::string(reinterpret_cast<const char*>(type), 4);
}
}  // namespace

std::string ofPngDamage(const unsigned char* bytes, size_t size) {
    if (size == 0) return "the file is empty";
    if (size < sizeof signature || std::memcmp(bytes, signature, sizeof signature) != 0)
        return "not a PNG picture (its first bytes are not PNG's signature)";
    size_t offset = sizeof signature;
    bool first = true;
    for (;;) {
        // Length, type and CRC take 4 bytes each, so even an empty chunk needs 12. offset never
        // passes size, so the subtraction cannot wrap.
        if (size - offset < 12) return "it is cut short: it ends at byte " + std::to_string(size) + ", before its IEND chunk";
        const uint32_t length = bigEndian(bytes + offset);
        const std::string type = printableType(bytes + offset + 4);
        if (type == "?") return "no chunk at byte " + std::to_string(offset) + " (the bytes there are not a chunk type)";
        if (first && type != "IHDR") return "its first chunk is " + type + ", not IHDR";
        // With size 100 and offset 33, 55 bytes are left for data: a length of 55 passes, 56 is
        // cut short.
        if (length > size - offset - 12)
            return "it is cut short: " + chunkAt(type, offset) + " holds " + std::to_string(length) + " bytes, " +
                   std::to_string(size - offset - 12) + " are left";
        // The CRC covers type and data but not the length field, hence the start at offset + 4.
        if (crcOf(bytes + offset + 4, length + 4) != bigEndian(bytes + offset + 8 + length))
            return chunkAt(type, offset) + " fails its CRC check";
        if (type == "IEND") return "";
        offset += 12 + length;
        first = false;
    }
}

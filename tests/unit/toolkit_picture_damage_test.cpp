// Pictures that cannot be used, told apart before anything is decoded: each kind of damage to a
// small PNG gives its own reason, and a picture larger than the renderer takes is refused from
// its header, without the memory its pixels would need.
#include "internal/ofPngCheck.h"
#include "ofImage.h"
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {
// The macro is a string literal joined to the next one at compile time. The trailing slash lets a
// file name be appended directly.
const std::string fixtures = SHOW_TEST_FIXTURES "/toolkit/";

// Binary mode keeps every byte as stored. The braces pick the vector's iterator-range constructor,
// since stream iterators do not convert to bytes.
std::vector<unsigned char> fileBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

// rgba_2x2.png: the signature, IHDR at byte 8, IDAT (20 bytes) at 33, IEND at 65, 77 bytes in all.
std::vector<unsigned char> intact() { return fileBytes(fixtures + "rgba_2x2.png"); }

// Counts below 77 cut the picture; a larger one would pad it with zeros.
std::vector<unsigned char> firstBytes(size_t count) {
    std::vector<unsigned char> bytes = intact();
    bytes.resize(count);
    return bytes;
}

// The chunk's CRC is left as it was, so a change to the data it covers no longer matches. `at`
// must lie within the 77 bytes.
std::vector<unsigned char> withByte(size_t at, unsigned char value) {
    std::vector<unsigned char> bytes = intact();
    bytes[at] = value;
    return bytes;
}

// The complement differs from every byte value, so the change is certain whatever the fixture
// holds there.
std::vector<unsigned char> withFlippedByte(size_t at) { return withByte(at, static_cast<unsigned char>(~intact()[at])); }

// IHDR takes 25 bytes: 4 of length, 4 of type, 13 of data and 4 of CRC. With them gone, IDAT
// directly follows the signature.
std::vector<unsigned char> withoutIhdr() {
    std::vector<unsigned char> bytes = intact();
    bytes.erase(bytes.begin() + 8, bytes.begin() + 33);
    return bytes;
}

std::vector<unsigned char> withTail() {
    std::vector<unsigned char> bytes = intact();
    bytes.insert(bytes.end(), {1, 2, 3});
    return bytes;
}

// Linux gives ru_maxrss in KiB. It is a high-water mark that never falls, so a later reading minus
// an earlier one cannot wrap below zero.
size_t peakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<size_t>(usage.ru_maxrss);
}

TEST(PictureDamage, EachKindOfDamageSaysWhatAndWhere) {
    const std::vector<unsigned char> gif = {'G', 'I', 'F', '8', '9', 'a', 2, 0, 2, 0, 0x80, 0, 0};
    const struct {
        const char* damage;
        std::vector<unsigned char> bytes;
        // Bytes left are counted after the chunk's 12 of length, type and CRC: cut at 50, IDAT has
        // 50 - 33 - 12 = 5. Cut at 70, only 5 bytes follow byte 65, too few for those 12, so IEND
        // counts as absent.
        std::string reason;
    } cases[] = {
        {"none", intact(), ""},
        {"bytes after IEND", withTail(), ""},
        {"zero bytes", {}, "the file is empty"},
        {"another format", gif, "not a PNG picture (its first bytes are not PNG's signature)"},
        {"wrong magic", withByte(1, 'p'), "not a PNG picture (its first bytes are not PNG's signature)"},
        {"shorter than the signature", firstBytes(5), "not a PNG picture (its first bytes are not PNG's signature)"},
        {"cut in IHDR", firstBytes(20), "it is cut short: chunk IHDR at byte 8 holds 13 bytes, 0 are left"},
        {"cut in IDAT", firstBytes(50), "it is cut short: chunk IDAT at byte 33 holds 20 bytes, 5 are left"},
        {"cut before IEND", firstBytes(65), "it is cut short: it ends at byte 65, before its IEND chunk"},
        {"cut in IEND", firstBytes(70), "it is cut short: it ends at byte 70, before its IEND chunk"},
        {"a pixel byte changed", withFlippedByte(50), "chunk IDAT at byte 33 fails its CRC check"},
        {"a header byte changed", withFlippedByte(19), "chunk IHDR at byte 8 fails its CRC check"},
        {"a CRC byte changed", withFlippedByte(76), "chunk IEND at byte 65 fails its CRC check"},
        {"no IHDR", withoutIhdr(), "its first chunk is IDAT, not IHDR"},
        {"a chunk type overwritten", withByte(37, '1'), "no chunk at byte 33 (the bytes there are not a chunk type)"},
    };
    for (const auto& c : cases) EXPECT_EQ(ofPngDamage(c.bytes.data(), c.bytes.size()), c.reason) << c.damage;
}

TEST(PictureDamage, ALargerPictureThanTheRendererTakesIsRefusedWithItsSizeAndTheLimit) {
    // One side over the limit is enough: the height of 20 would fit.
    const ofPixels wide = ofDecodeImage(fixtures + "white_20000x20.png", 16384);
    EXPECT_FALSE(wide.data);
    EXPECT_EQ(wide.error, "20000x20 is larger than the renderer's largest texture, 16384x16384");
    EXPECT_TRUE(ofDecodeImage(fixtures + "white_20000x20.png", 20000).data);  // at the limit it decodes

    // 20000 x 13000 in 59 KB: decoded, it would take a gigabyte.
    const size_t before = peakResidentKiB();
    const ofPixels huge = ofDecodeImage(fixtures + "white_20000x13000.png", 16384);
    EXPECT_FALSE(huge.data);
    EXPECT_EQ(huge.error, "20000x13000 is larger than the renderer's largest texture, 16384x16384");
    // Only growth beyond the earlier peak shows here, so `before` has to be read ahead of the
    // decoding.
    EXPECT_LT(peakResidentKiB() - before, 100u * 1024) << "KiB more at the peak";
}

TEST(PictureDamage, MissingFileGivesTheSystemsReason) {
    // These are the C library's texts for ENOENT and EISDIR, compared word for word.
    EXPECT_EQ(ofDecodeImage(fixtures + "missing.png").error, "No such file or directory");
    EXPECT_EQ(ofDecodeImage(fixtures).error, "Is a directory");
}
}  // namespace

// The generators make the same files on every build, anywhere: a rebuild gives the show the
// very pictures and track it was tested with, byte for byte. The files' fingerprints are
// recorded below; a build whose generators (or the libraries they draw and encode with) make
// anything else fails here, whatever its optimisation or sanitizers, as does a generator that
// makes one file twice differently. A generator changed on purpose changes its fingerprints:
// the failure prints the new ones.
#include "picture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

namespace {

namespace fs = std::filesystem;

// FNV-1a, 64 bits, of the file's bytes.
uint64_t fingerprint(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    uint64_t hash = 14695981039346656037ull;
    for (std::istreambuf_iterator<char> byte(in), end; byte != end; ++byte)
        hash = (hash ^ static_cast<unsigned char>(*byte)) * 1099511628211ull;
    return hash;
}

const std::map<std::string, uint64_t> kPictureFingerprints = {
    {"1.png", 0xe70f73b1e540b849ull},
    {"21.png", 0x69772ececbae1a54ull},
    {"22.png", 0x8f7c1a6788de0aebull},
    {"44n.png", 0x636eb826b039e056ull},
    {"floppy720.png", 0xb7067d13d51e49f5ull},
    {"greet1.png", 0xef1f5c1c6370abd4ull},
    {"greet10.png", 0x3062555add982aceull},
    {"greet11b.png", 0xb2505672f6439b58ull},
    {"greet12.png", 0x445ebc1175b3c609ull},
    {"greet13.png", 0x5373415fca57d451ull},
    {"greet14.png", 0x8540ddd1a34fcad4ull},
    {"greet15.png", 0xf2f2577b4e7d32c1ull},
    {"greet16.png", 0x1f5859eb9fc879efull},
    {"greet17.png", 0x592958bc7974ca69ull},
    {"greet18.png", 0xfc6083bc1518cb29ull},
    {"greet19b.png", 0xfe52ee2aaa928c37ull},
    {"greet2.png", 0xfa8c0df2776126f1ull},
    {"greet20.png", 0x22a749794ea6c063ull},
    {"greet21.png", 0xf38636ca5f3d6d16ull},
    {"greet22h.png", 0x5eb0cb22075df1cdull},
    {"greet3.png", 0xa6c440a0f4427dc9ull},
    {"greet4.png", 0x811afc17a3eb7236ull},
    {"greet5.png", 0x8e3227a4cd3175aaull},
    {"greet6.png", 0xba00156b20803179ull},
    {"greet7.png", 0xaf9d9b11eeb53f0bull},
    {"greet8.png", 0xf6e0a573264f5ec9ull},
    {"greet9.png", 0x9573fcaf643e4ae0ull},
    {"lewo.png", 0x27d59bedd475f561ull},
    {"white.png", 0x0a774bb2df1b9f83ull},
};
const uint64_t kTrack = 0x16d4b09a8c72d7acull;

class GeneratorTest : public testing::Test {
protected:
    void SetUp() override {
        char pattern[] = "/tmp/asset-generators-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        folder = pattern;
    }
    void TearDown() override { fs::remove_all(folder); }

    int run(const std::string& command) { return std::system(command.c_str()); }

    fs::path folder;
};

TEST_F(GeneratorTest, PicturesComeOutByteForByteTheSame) {
    ASSERT_EQ(run("'" MAKE_PICTURES "' '" + folder.string() + "' '" SHOW_FONT_DIR "' >/dev/null"), 0);
    std::map<std::string, uint64_t> made;
    for (const auto& entry : fs::directory_iterator(folder))
        made[entry.path().filename().string()] = fingerprint(entry.path());
    for (const auto& [name, recorded] : kPictureFingerprints) {
        EXPECT_EQ(made[name], recorded) << std::hex << "{\"" << name << "\", 0x" << made[name] << "ull},";
        EXPECT_EQ(fingerprint(dataPath(name)), recorded) << name << " in the data folder";
    }
    EXPECT_EQ(made.size(), kPictureFingerprints.size());
}

TEST_F(GeneratorTest, TrackComesOutByteForByteTheSame) {
    const fs::path track = folder / "track.mp3";
    ASSERT_EQ(run("'" MAKE_TRACK "' '" + track.string() + "' >/dev/null"), 0);
    EXPECT_EQ(fingerprint(track), kTrack) << std::hex << "0x" << fingerprint(track) << "ull";
    EXPECT_EQ(fingerprint(dataPath("Belkorin-Techno-1k-tempo-116-minus 6.mp3")), kTrack) << "in the data folder";
}

}  // namespace

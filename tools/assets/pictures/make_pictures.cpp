// Writes the show's twenty-nine pictures into a data folder.
// Usage: make_pictures <data folder> <font folder>
#include "imprint_pictures.h"
#include "slides.h"

#include <cstdio>
#include <exception>

// Returns 2 for wrong arguments, 1 when an exception stops the work and 0 on success. Fonts load
// before any picture is written, so a missing font leaves the data folder untouched.
int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <data folder> <font folder>\n", argv[0]);
        return 2;
    }
    try {
        const std::string dataDir = argv[1];
        const assets::Fonts fonts = assets::Fonts::load(argv[2]);
        int written = assets::writeGreetings(fonts, dataDir);
        assets::writeWhite(dataDir);
        assets::writeLogo(fonts, dataDir);
        assets::writeFloppy(dataDir);
        assets::writeIntroSlides(fonts, dataDir);
        assets::writeTitle(fonts, dataDir);
        assets::writeClosingSlide(fonts, dataDir);
        // Only writeGreetings reports a count. The others are added by hand: white, logo and
        // floppy, then two intro slides, title and closing slide, making 22 + 7 = 29.
        written += 3 + 4;
        std::printf("make_pictures: %d pictures in %s\n", written, dataDir.c_str());
    } catch (const std::exception& e) {
        std::fprintf(stderr, "make_pictures: %s\n", e.what());
        return 1;
    }
    return 0;
}

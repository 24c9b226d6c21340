// The show's pictures in one table: each file, its image while it loads and its texture after.
// The table's first entries are in the imprint schedule's numbering (fields/imprint_schedule.h):
// the white picture, then the 22 greetings (greetings.h). The floppy stays on image unit 6 for the
// reaction-diffusion field; the others are drawn or bound where the parts need them.
// Use: ShowPictures pictures; pictures.beginLoads(); ... pictures.finishLoads();
//      pictures[ShowPicture::Title].texture
#pragma once
#include "greetings.h"
#include "ofImage.h"
#include "ofTexture.h"

enum class ShowPicture {
    White,  // the imprint schedule's picture 0, followed by the greetings in their order
    Logo = greetingCount + 1,
    Floppy,
    IntroSlideLeft,
    IntroSlideRight,
    Title,
    ClosingSlide,
    Count,
};
constexpr int showPictureCount = static_cast<int>(ShowPicture::Count);

// The picture's file under the data root, for whoever loads it outside the table.
const char* showPicturePath(ShowPicture which);

struct ShowPictureEntry {
    const char* path;
    int imageUnit;  // bound there once loaded; -1 for none
    ofImage image;
    ofTexture texture;
};

class ShowPictures {
public:
    ShowPictures();
    // Every picture decodes on a worker thread; finishLoads uploads each in table order.
    void beginLoads();
    void finishLoads();

    ShowPictureEntry& operator[](ShowPicture which) { return entries_[static_cast<int>(which)]; }
    ShowPictureEntry& operator[](int index) { return entries_[index]; }

private:
    ShowPictureEntry entries_[showPictureCount];
};

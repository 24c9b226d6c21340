/*
 * Fills the picture entries from a fixed table of paths and image units, then loads them in two
 * steps: beginLoads starts the decoding, and finishLoads, called after it, leaves each entry with
 * its texture.
 */
#include "show_pictures.h"
#include "fields/field_bindings.h"

namespace {
struct PictureFile {
    const char* path;
    int imageUnit;
};
// Rows must stand in ShowPicture's order, since the enum value is the index; a forgotten row still
// compiles and leaves the last entry with a null path and image unit 0.
const PictureFile pictureFiles[showPictureCount] = {
    {"data/white.png", -1},
#define GREETING_FILE(name) {"data/" #name ".png", -1},
    SHOW_GREETINGS(GREETING_FILE)
#undef GREETING_FILE
    {"data/1.png", -1},
    {"data/floppy720.png", static_cast<int>(floppyImageUnit)},
    {"data/21.png", -1},
    {"data/22.png", -1},
    {"data/44n.png", -1},
    {"data/lewo.png", -1},
};
}  // namespace

const char* showPicturePath(ShowPicture which) { return pictureFiles[static_cast<int>(which)].path; }

ShowPictures::ShowPictures() {
    for (int i = 0; i < showPictureCount; ++i) {
        entries_[i].path = pictureFiles[i].path;
        entries_[i].imageUnit = pictureFiles[i].imageUnit;
    }
}

void ShowPictures::beginLoads() {
    for (ShowPictureEntry& picture : entries_) picture.image.beginLoad(picture.path);
}

void ShowPictures::finishLoads() {
    for (ShowPictureEntry& picture : entries_) {
        picture.image.finishLoad();
        // Taken after finishLoad, whose upload gives the image its texture, and before the binding
        // below, which needs it.
        picture.texture = picture.image.getTexture();
        if (picture.imageUnit >= 0) picture.texture.bindAsImage(picture.imageUnit, GL_READ_WRITE, 0, GL_FALSE, 0);
    }
}

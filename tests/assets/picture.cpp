/*
 * Loads a picture through stb_image as four channels, whatever the file holds, and copies the
 * pixels before freeing the library's buffer.
 */
#include "picture.h"

#include <stb/stb_image.h>

#include <stdexcept>

std::string dataPath(const std::string& name) { return std::string(SHOW_DATA_DIR) + "/" + name; }

Picture::Picture(const std::string& path) {
    int channels = 0;
    unsigned char* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (!data) throw std::runtime_error("cannot read " + path);
    rgba.assign(data, data + static_cast<size_t>(w) * h * 4);
    stbi_image_free(data);
}

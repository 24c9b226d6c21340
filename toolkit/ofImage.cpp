#include "ofImage.h"
#include "ofDataPath.h"
#include "ofLog.h"
#include <stb/stb_image.h>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

namespace {
bool hasPngSignature(const std::vector<unsigned char>& bytes) {
    static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    return bytes.size() >= sizeof signature && std::memcmp(bytes.data(), signature, sizeof signature) == 0;
}
}  // namespace

bool ofImage::load(const std::string& path) {
    texture_.clear();
    const std::string resolved = ofToDataPath(path);
    std::ifstream file(resolved, std::ios::binary);
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (!hasPngSignature(bytes)) {
        ofLogError() << "ofImage: not a PNG picture: " << resolved;
        return false;
    }
    int width = 0, height = 0, fileChannels = 0;
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &fileChannels)) {
        ofLogError() << "ofImage: cannot read " << resolved;
        return false;
    }
    // Grey pictures widen to RGB, grey with alpha to RGBA; colour keeps its channels.
    const int channels = (fileChannels == 2 || fileChannels == 4) ? 4 : 3;
    unsigned char* pixels =
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &fileChannels, channels);
    if (!pixels) {
        ofLogError() << "ofImage: cannot decode " << resolved;
        return false;
    }
    texture_.loadData(pixels, width, height, channels);
    stbi_image_free(pixels);
    return true;
}

bool ofImage::isAllocated() const { return texture_.isAllocated(); }
int ofImage::getWidth() const { return static_cast<int>(texture_.getWidth()); }
int ofImage::getHeight() const { return static_cast<int>(texture_.getHeight()); }
ofTexture& ofImage::getTexture() { return texture_; }
const ofTexture& ofImage::getTexture() const { return texture_; }
void ofImage::draw(float x, float y, float w, float h) const { texture_.draw(x, y, w, h); }

/*
 * Turns a PNG file into a texture in two stages: decoding to ofPixels in memory, which needs no
 * GL, and upload(), which does. load() runs both in one go; beginLoad() hands the decoding to a
 * worker and finishLoad() collects the result. A failure travels as an ofPixels with no data and a
 * reason, which upload() logs.
 */
#include "ofImage.h"
#include "ofDataPath.h"
#include "ofLog.h"
#include "internal/ofWorkers.h"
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

ofPixels failed(const std::string& why) {
    ofPixels pixels;
    pixels.error = why;
    return pixels;
}
}  // namespace

void ofPixels::Free::operator()(unsigned char* pixels) const { stbi_image_free(pixels); }

namespace {
ofPixels decodeFile(const std::string& resolved) {
    std::ifstream file(resolved, std::ios::binary);
    // A file that cannot be opened gives no bytes, so it fails the signature check and is reported
    // as not a PNG.
    const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (!hasPngSignature(bytes)) return failed("not a PNG picture: " + resolved);
    int width = 0, height = 0, fileChannels = 0;
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &fileChannels))
        return failed("cannot read " + resolved);
    // Grey pictures widen to RGB, grey with alpha to RGBA; colour keeps its channels.
    const int channels = (fileChannels == 2 || fileChannels == 4) ? 4 : 3;
    ofPixels pixels;
    // The last argument makes stb_image convert to `channels`, while fileChannels still receives
    // the file's own count: a grey file goes from 1 to 3, grey with alpha from 2 to 4.
    pixels.data.reset(
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &fileChannels, channels));
    if (!pixels.data) return failed("cannot decode " + resolved);
    pixels.width = width;
    pixels.height = height;
    pixels.channels = channels;
    return pixels;
}
}  // namespace

ofPixels ofDecodeImage(const std::string& path) { return decodeFile(ofToDataPath(path)); }

bool ofImage::load(const std::string& path) { return upload(ofDecodeImage(path)); }

void ofImage::beginLoad(const std::string& path) {
    // Resolved here: the worker reads no state of the layer.
    pending_ = ofRunOnWorker<ofPixels>([resolved = ofToDataPath(path)] { return decodeFile(resolved); });
}

bool ofImage::finishLoad() {
    // get() leaves the future invalid, so a repeated finishLoad() neither waits nor uploads again;
    // it answers whether a texture is there.
    if (!pending_.valid()) return isAllocated();
    return upload(pending_.get());
}

bool ofImage::upload(const ofPixels& pixels) {
    // Cleared before the check so that a failed load does not leave the earlier picture showing.
    texture_.clear();
    if (!pixels.data) {
        ofLogError() << "ofImage: " << pixels.error;
        return false;
    }
    texture_.loadData(pixels.data.get(), pixels.width, pixels.height, pixels.channels);
    return true;
}

bool ofImage::isAllocated() const { return texture_.isAllocated(); }
int ofImage::getWidth() const { return static_cast<int>(texture_.getWidth()); }
int ofImage::getHeight() const { return static_cast<int>(texture_.getHeight()); }
ofTexture& ofImage::getTexture() { return texture_; }
const ofTexture& ofImage::getTexture() const { return texture_; }
void ofImage::draw(float x, float y, float w, float h) const { texture_.draw(x, y, w, h); }


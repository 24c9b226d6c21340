/*
 * Turns a picture file into a texture in two halves: decodeFile() reads, checks and decodes the
 * bytes without touching GL, and upload() hands the pixels to the texture. A failure in the first
 * half travels as an ofPixels with no data and a reason, which upload() reports. load() runs both
 * halves in one call. beginLoad() gives the first half to a worker and finishLoad() waits for the
 * result before uploading it, so the GL work stays with the caller of finishLoad().
 */
#include "ofImage.h"
#include "ofDataPath.h"
#include "ofLog.h"
#include "internal/ofPngCheck.h"
#include "internal/ofWorkers.h"
#include <stb/stb_image.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {
ofPixels failed(const std::string& why) {
    ofPixels pixels;
    pixels.error = why;
    return pixels;
}
}  // namespace

// The pixels come from stb's allocator, so they have to go back through stb and not through
// delete.
void ofPixels::Free::operator()(unsigned char* pixels) const { stbi_image_free(pixels); }

namespace {
// The file's bytes, or why there are none.
bool readFile(const std::string& path, std::vector<unsigned char>& bytes, std::string& error) {
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        error = std::strerror(errno);
        return false;
    }
    unsigned char chunk[1 << 16];
    // A read of 0 bytes ends the loop at the end of the file and on an error alike; ferror below
    // tells the two apart.
    for (size_t n; (n = std::fread(chunk, 1, sizeof chunk, file)) > 0;) bytes.insert(bytes.end(), chunk, chunk + n);
    const bool whole = !std::ferror(file);
    // Taken before fclose, which may change errno.
    if (!whole) error = std::strerror(errno);
    std::fclose(file);
    return whole;
}

// Pictures wider or taller than `largestSide` are refused from their header, before any pixel
// is decoded: one of 20000 x 13000 would take a gigabyte only to be thrown away.
ofPixels decodeFile(const std::string& resolved, int largestSide) {
    std::vector<unsigned char> bytes;
    std::string error;
    if (!readFile(resolved, bytes, error)) return failed(error);
    // An empty answer lets the decoding go on; any other text becomes the picture's error.
    error = ofPngDamage(bytes.data(), bytes.size());
    if (!error.empty()) return failed(error);
    int width = 0, height = 0, fileChannels = 0;
    if (!stbi_info_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &fileChannels))
        return failed(std::string("its header cannot be read (") + stbi_failure_reason() + ")");
    if (width > largestSide || height > largestSide)
        return failed(std::to_string(width) + "x" + std::to_string(height) + " is larger than the renderer's largest texture, " +
                      std::to_string(largestSide) + "x" + std::to_string(largestSide));
    // Grey pictures widen to RGB, grey with alpha to RGBA; colour keeps its channels.
    const int channels = (fileChannels == 2 || fileChannels == 4) ? 4 : 3;
    ofPixels pixels;
    pixels.data.reset(
        stbi_load_from_memory(bytes.data(), static_cast<int>(bytes.size()), &width, &height, &fileChannels, channels));
    if (!pixels.data) return failed(std::string("its pixels cannot be decoded (") + stbi_failure_reason() + ")");
    pixels.width = width;
    pixels.height = height;
    // stb reports the file's own channel count even when it converts, so the count asked for is
    // the one that describes the data: a plain grey file reports 1 but holds 3 bytes a pixel here.
    pixels.channels = channels;
    return pixels;
}
}  // namespace

ofPixels ofDecodeImage(const std::string& path, int largestSide) { return decodeFile(ofToDataPath(path), largestSide); }

bool ofImage::load(const std::string& path) { return upload(ofDecodeImage(path, ofGetLargestTextureSide()), path); }

void ofImage::beginLoad(const std::string& path) {
    // Resolved here, and the renderer asked here: the worker reads no state of the layer.
    pendingPath_ = path;
    // A second beginLoad() before finishLoad() replaces this future and the path, so only the
    // later picture is uploaded.
    pending_ = ofRunOnWorker<ofPixels>(
        [resolved = ofToDataPath(path), largestSide = ofGetLargestTextureSide()] { return decodeFile(resolved, largestSide); });
}

bool ofImage::finishLoad() {
    // get() below leaves the future invalid, so a repeated finishLoad() comes here and answers
    // from the texture it already has.
    if (!pending_.valid()) return isAllocated();
    return upload(pending_.get(), pendingPath_);
}

bool ofImage::upload(const ofPixels& pixels, const std::string& path) {
    // Emptied before the check, so a failed reload does not go on showing the previous picture.
    texture_.clear();
    if (!pixels.data) {
        ofLogUnusableFile("ofImage", ofToDataPath(path), pixels.error + "; the image stays empty");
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


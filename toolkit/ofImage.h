// A PNG picture loaded into a texture, keeping the file's channels: three channels give a
// GL_RGB8 texture, four a GL_RGBA8 one (grey pictures are widened to RGB or RGBA).
// A file that is missing, damaged or larger than the renderer's largest texture leaves the
// image (and its texture) empty and says so in one line on standard error, whatever the log
// level (ofLogUnusableFile).
// Use: image.load("data/a.png");
//   or, decoding many pictures at once on worker threads while the program does other work:
//      a.beginLoad("data/a.png"); b.beginLoad("data/b.png"); ...; a.finishLoad(); b.finishLoad();
#pragma once
#include "ofTexture.h"
#include <future>
#include <limits>
#include <memory>
#include <string>

// A decoded picture in memory, or the reason there is none.
struct ofPixels {
    struct Free {
        void operator()(unsigned char* pixels) const;
    };
    std::unique_ptr<unsigned char, Free> data;  // rows top first, `channels` bytes a pixel
    int width = 0;
    int height = 0;
    int channels = 0;   // 3 or 4
    std::string error;  // set when `data` is empty
};

// Reads and decodes a PNG file through the data root; a picture wider or taller than
// `largestSide` is refused from its header. Touches no GL, so it runs on any thread while
// nothing changes the data root.
ofPixels ofDecodeImage(const std::string& path, int largestSide = std::numeric_limits<int>::max());

// Not copyable: an image may be waiting for its decode.
class ofImage {
public:
    bool load(const std::string& path);  // through the data root
    // load() in two steps: beginLoad queues the file's reading and decoding for the layer's
    // worker threads and returns at once; finishLoad (GL thread) waits for it and makes the
    // texture, giving load()'s answer. Until finishLoad the image is as before.
    void beginLoad(const std::string& path);
    bool finishLoad();
    bool isAllocated() const;
    int getWidth() const;
    int getHeight() const;
    ofTexture& getTexture();
    const ofTexture& getTexture() const;
    void draw(float x, float y, float w, float h) const;

private:
    bool upload(const ofPixels& pixels, const std::string& path);

    ofTexture texture_;
    std::future<ofPixels> pending_;
    std::string pendingPath_;
};

// A PNG picture loaded into a texture, keeping the file's channels: three channels give a
// GL_RGB8 texture, four a GL_RGBA8 one (grey pictures are widened to RGB or RGBA).
// A file that is missing or not a readable PNG leaves the image (and its texture) empty.
// Use: image.load("data/a.png");
//   or, decoding many pictures at once on worker threads while the program does other work:
//      a.beginLoad("data/a.png"); b.beginLoad("data/b.png"); ...; a.finishLoad(); b.finishLoad();
#pragma once
#include "ofTexture.h"
#include <future>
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

// Reads and decodes a PNG file through the data root. Touches no GL, so it runs on any thread
// while nothing changes the data root.
ofPixels ofDecodeImage(const std::string& path);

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
    bool upload(const ofPixels& pixels);

    ofTexture texture_;
    std::future<ofPixels> pending_;
};

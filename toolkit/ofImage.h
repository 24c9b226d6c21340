// A PNG picture loaded into a texture, keeping the file's channels: three channels give a
// GL_RGB8 texture, four a GL_RGBA8 one (grey pictures are widened to RGB or RGBA).
// A file that is missing or not a readable PNG leaves the image (and its texture) empty.
#pragma once
#include "ofTexture.h"
#include <string>

class ofImage {
public:
    bool load(const std::string& path);  // through the data root
    bool isAllocated() const;
    int getWidth() const;
    int getHeight() const;
    ofTexture& getTexture();
    const ofTexture& getTexture() const;
    void draw(float x, float y, float w, float h) const;

private:
    ofTexture texture_;
};

// The processor's compositor in the show's window: the pictures' pixels read back from their
// textures once, each frame composed in memory from the painted field, then shown with one
// upload and one copy into the window (a draw where the window multisamples); a hidden window
// (a capture's) shows nothing, so there the frame is only left in memory for the capture to
// take as it is (no draw, no read-back, no resolve). It composes with the frame's samples,
// whatever the window's own.
// Use: CpuCompositorScreen screen(slideLeft, slideRight, title, 4); (GL thread, once)
//      screen.draw(showTime, w, h, fields.paint());                  (each compositor frame)
//      screen.frame()                                                (what that frame showed)
#pragma once
#include "ofTexture.h"
#include "render/cpu_compositor.h"
#include <cstdint>
#include <vector>

// The texture's pixels as RGBA8 rows in GL's order, which for a picture is its top row first,
// into `pixels`, with the area where they show; an empty picture if the texture has none.
CpuPicture readTexturePixels(const ofTexture& texture, std::vector<uint8_t>& pixels);

class CpuCompositorScreen {
public:
    // `samples`: 4, or 1 for one sample at each pixel's centre.
    CpuCompositorScreen(const ofTexture& introSlideLeft, const ofTexture& introSlideRight, const ofTexture& title,
                        int samples);

    // Composes the frame from the colour in force, then leaves the colour opaque white.
    void draw(float showTime, int screenWidth, int screenHeight, const uint32_t* field);
    // The frame the last draw composed: w x h, rows top first; RGBA8 in a hidden window (a
    // capture's), BGRA8 in a shown one.
    const uint8_t* frame() const { return compositor_.frame(); }

private:
    // A frame buffer that reads a texture, for blits out of it.
    class ReadFramebuffer {
    public:
        ReadFramebuffer() = default;
        ~ReadFramebuffer();
        ReadFramebuffer(const ReadFramebuffer&) = delete;
        ReadFramebuffer& operator=(const ReadFramebuffer&) = delete;
        void attach(const ofTexture& texture);
        GLuint name() const { return name_; }

    private:
        GLuint name_ = 0;
        void* context_ = nullptr;  // the GL context the name was made in
    };

    CpuCompositor compositor_;
    std::vector<uint8_t> pixels_[3];
    CpuPicture pictures_[3];
    int samples_ = 1;
    bool windowShown_ = true;
    ofTexture screen_;
    ReadFramebuffer screenSource_;  // declared after screen_: let go of before its texture
};

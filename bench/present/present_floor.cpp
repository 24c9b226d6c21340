// What showing one frame costs on this machine, alone: the floor under the live show's frame
// rate at a screen size. A fullscreen window (the show's kind) shows, as fast as it can, frames
// that do nothing but
//   present: the window's own clear, then the swap;
//   draw:    a whole frame of pixels uploaded into a screen-sized texture and drawn over the
//            window, then the swap, as the processor's compositor showed its frame before;
//   blit-rgba: the same frame uploaded and copied into the window with a blit, rows turned
//            over, as it showed it while its bytes were RGBA;
//   blit:    the same with the frame's bytes in the window's order (BGRA), as it shows it
//            now: a software renderer takes it in and out with plain copies.
// It prints the median and slowest frame of each and the frames a second the median allows.
// The window has no multisampling unless SAMPLES asks, as the show's live window on a software
// renderer. Run it under a display of the size wanted (bench/present/run_present_floor.sh
// starts one).
//   present_floor [FRAMES [SAMPLES]]
#include "ofMain.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
enum class Mode { Present, Draw, BlitRgba, Blit };
const char* nameOf(Mode mode) {
    switch (mode) {
    case Mode::Present: return "present";
    case Mode::Draw: return "draw";
    case Mode::BlitRgba: return "blit-rgba";
    default: return "blit";
    }
}

class FloorApp : public ofBaseApp {
public:
    FloorApp(Mode mode, int frames) : mode_(mode), frames_(frames) { lengths_.reserve(frames); }
    void setup() override {
        ofSetFrameRate(0);
        if (mode_ == Mode::Present) return;
        // The composed frame covers every pixel, so the window is not cleared first.
        ofSetBackgroundAuto(false);
        width_ = ofGetWindowWidth();
        height_ = ofGetWindowHeight();
        pixels_.resize(static_cast<size_t>(width_) * height_ * 4);
        unsigned state = 1;
        for (unsigned char& c : pixels_) c = static_cast<unsigned char>((state = state * 1103515245u + 12345u) >> 24);
        if (mode_ == Mode::Blit)
            screen_.allocateForPixels(width_, height_, GL_BGRA);
        else
            screen_.allocate(width_, height_, GL_RGBA8);
        screen_.setTextureMinMagFilter(GL_NEAREST, GL_NEAREST);
        glCreateFramebuffers(1, &source_);
        glNamedFramebufferTexture(source_, GL_COLOR_ATTACHMENT0, screen_.getTextureId(), 0);
    }
    void update() override {
        if (ofGetFrameNum() > 1) lengths_.push_back(ofGetLastFrameTime());
    }
    void draw() override {
        if (mode_ == Mode::Present) return;
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTextureSubImage2D(screen_.getTextureId(), 0, 0, 0, width_, height_, mode_ == Mode::Blit ? GL_BGRA : GL_RGBA,
                            GL_UNSIGNED_BYTE, pixels_.data());
        if (mode_ == Mode::Draw) {
            screen_.draw(0, 0, static_cast<float>(width_), static_cast<float>(height_));
        } else {
            glBlitNamedFramebuffer(source_, 0, 0, 0, width_, height_, 0, height_, width_, 0, GL_COLOR_BUFFER_BIT,
                                   GL_NEAREST);
        }
    }
    bool done() const { return static_cast<int>(lengths_.size()) >= frames_; }
    std::vector<double> lengths() const { return lengths_; }

private:
    Mode mode_;
    int frames_;
    int width_ = 0, height_ = 0;
    std::vector<unsigned char> pixels_;
    ofTexture screen_;
    GLuint source_ = 0;  // a frame buffer reading screen_, for the blit
    std::vector<double> lengths_;
};
}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::max(std::atoi(argv[1]), 1) : 300;
    ofGLWindowSettings settings;
    settings.windowMode = OF_FULLSCREEN;
    settings.numSamples = argc > 2 ? std::atoi(argv[2]) : 0;
    auto window = ofCreateWindow(settings);
    for (Mode mode : {Mode::Present, Mode::Draw, Mode::BlitRgba, Mode::Blit}) {
        auto app = std::make_shared<FloorApp>(mode, frames);
        ofRunApp(window, app);
        while (!app->done() && ofRunFrame()) {
        }
        std::vector<double> lengths = app->lengths();
        std::sort(lengths.begin(), lengths.end());
        const double median = lengths[lengths.size() / 2];
        std::printf("%s %dx%d: median %.2f ms, slowest %.2f ms, %.0f frames a second at the median\n", nameOf(mode),
                    ofGetWindowWidth(), ofGetWindowHeight(), 1000 * median, 1000 * lengths.back(), 1 / median);
    }
    ofExitApp();
    return 0;
}

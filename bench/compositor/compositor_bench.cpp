// Milliseconds per compositor frame at 1920 x 1080, offscreen, finished on the GPU
// (glFinish) before the clock stops. Run with SDL_VIDEODRIVER=offscreen.
// One case per kind of frame: plain with bars, with the intro slides, turned and zoomed,
// a close-up, and the fading title; each drawn by the renderer and composed on the processor
// (CpuCompositor, four samples at the edges as the window's). The window asks for the show's
// 4 samples of multisampling; COMPOSITOR_BENCH_SAMPLES=0 measures a plain one.
#include "../bench_window.h"
#include "ofAppRunner.h"
#include "ofGraphics.h"
#include "render/compositor.h"
#include "render/cpu_compositor.h"
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <vector>

namespace {
constexpr int screenWidth = 1920;
constexpr int screenHeight = 1080;
// The show's slides and title are made for 3840 x 2160 screens.
constexpr int pictureWidth = 3840;
constexpr int pictureHeight = 2160;

struct Scene {
    ofTexture field, slideLeft, slideRight, title;
    ofFbo fieldFbo;
    std::vector<unsigned char> noise = std::vector<unsigned char>(1280 * 720 * 4);
    std::vector<unsigned char> picture = std::vector<unsigned char>(static_cast<size_t>(pictureWidth) * pictureHeight * 4, 128);

    Scene() {
        unsigned state = 1;
        for (unsigned char& c : noise) c = static_cast<unsigned char>((state = state * 1103515245u + 12345u) >> 24);
        for (size_t i = 3; i < noise.size(); i += 4) noise[i] = 255;  // the painted field is opaque
        field.loadData(noise.data(), 1280, 720, 4);
        slideLeft.loadData(picture.data(), pictureWidth, pictureHeight, 4);
        slideRight.loadData(picture.data(), pictureWidth, pictureHeight, 4);
        title.loadData(picture.data(), pictureWidth, pictureHeight, 4);
        fieldFbo.allocate(1280, 720, GL_RGBA8);
    }
};

Scene& scene() {
    openBenchWindow(screenWidth, screenHeight, "COMPOSITOR_BENCH_SAMPLES");
    static Scene s;
    return s;
}

void compositorFrame(benchmark::State& state, float showTime) {
    Scene& s = scene();
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    ofSetupScreenView(screenWidth, screenHeight);
    const CompositorFrame frame{showTime, screenWidth, screenHeight, s.field, s.fieldFbo, s.slideLeft, s.slideRight,
                                s.title};
    for (auto _ : state) {
        drawFieldCompositor(frame);
        glFinish();
    }
}

void processorFrame(benchmark::State& state, float showTime) {
    Scene& s = scene();
    static CpuCompositor compositor;
    // Every texel visible: the dearest case.
    const CpuPicture picture{s.picture.data(), pictureWidth, pictureHeight,
                             visibleAreaOf(s.picture.data(), pictureWidth, pictureHeight)};
    const CpuCompositorFrame frame{showTime, screenWidth, screenHeight,
                                   reinterpret_cast<const uint32_t*>(s.noise.data()), picture, picture, picture,
                                   {255, 255, 255, 255}, 4};
    for (auto _ : state) {
        compositor.compose(frame);
        benchmark::DoNotOptimize(compositor.frame());
    }
}
}  // namespace

BENCHMARK_CAPTURE(compositorFrame, plainWithBars, 45.f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(processorFrame, plainWithBars, 45.f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(compositorFrame, introSlides, 20.f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(processorFrame, introSlides, 20.f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(compositorFrame, turnedAndZoomed, 200.f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(processorFrame, turnedAndZoomed, 200.f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(compositorFrame, closeUpTurned, 70.f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(processorFrame, closeUpTurned, 70.f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(compositorFrame, titleFading, 89.f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(processorFrame, titleFading, 89.f)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

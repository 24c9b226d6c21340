// Milliseconds per compositor frame at 1920 x 1080 (or OF_BENCH_SIZE=WxH), offscreen, finished
// on the GPU (glFinish) before the clock stops. Run with SDL_VIDEODRIVER=offscreen.
// One case per kind of frame: plain with bars, with the intro slides, turned (the second
// reaction-diffusion part's slow turn, and its greetings), turned and zoomed, a close-up, and
// the fading title; each drawn by the renderer and composed on the processor (CpuCompositor,
// four samples at the edges as the window's), beside the floor of a composed frame: the frame
// buffer read once and the frame written once. The window asks for the show's 4 samples of
// multisampling; COMPOSITOR_BENCH_SAMPLES=0 measures a plain one. COMPOSITOR_BENCH_VECTORS=128
// runs the processor on 128-bit vectors (SSE4), as a browser's WebAssembly has them.
#include "../bench_window.h"
#include "../vector_benchmark_main.h"
#include "ofAppRunner.h"
#include "ofGraphics.h"
#include "render/compositor.h"
#include "render/cpu_compositor.h"
#include <benchmark/benchmark.h>
#include "fields/field_grid.h"
#include "fields/row_workers.h"
#include "ofVectorTargets.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {
struct ScreenSize {
    int width = 1920, height = 1080;
};
const ScreenSize screenSize = [] {
    ScreenSize size;
    if (const char* asked = std::getenv("OF_BENCH_SIZE")) std::sscanf(asked, "%dx%d", &size.width, &size.height);
    return size;
}();
const int screenWidth = screenSize.width;
const int screenHeight = screenSize.height;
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
    CpuCompositorFrame frame{showTime, screenWidth, screenHeight,
                             reinterpret_cast<const uint32_t*>(s.noise.data()), picture, picture, picture,
                             {255, 255, 255, 255}, 4};
    // As the show's window takes it: samples laid as a frame buffer's, bytes in the window's order.
    frame.targetRowsTopFirst = false;
    frame.blueFirst = true;
    for (auto _ : state) {
        compositor.compose(frame);
        benchmark::DoNotOptimize(compositor.frame());
    }
}

// What any composition of a turned frame must move at least: the field's frame buffer read
// once, every pixel of the frame written once, on the compositor's row workers.
void frameFloor(benchmark::State& state) {
    static RowWorkers workers;
    std::vector<uint32_t> buffer(fieldCells, 0xff808080u), frame(static_cast<size_t>(screenWidth) * screenHeight);
    for (auto _ : state) {
        workers.run(screenHeight, [&](int begin, int end) {
            // Each band reads its share of the buffer's rows and writes its rows of the frame.
            const size_t from = static_cast<size_t>(begin) * fieldHeight / screenHeight * fieldWidth;
            const size_t to = static_cast<size_t>(end) * fieldHeight / screenHeight * fieldWidth;
            uint32_t any = 0;
            for (size_t i = from; i < to; ++i) any |= buffer[i];
            std::fill(frame.begin() + static_cast<ptrdiff_t>(begin) * screenWidth,
                      frame.begin() + static_cast<ptrdiff_t>(end) * screenWidth, any);
        });
        benchmark::DoNotOptimize(frame.data());
        benchmark::ClobberMemory();
    }
}
}  // namespace

BENCHMARK_CAPTURE(compositorFrame, plainWithBars, 45.f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(processorFrame, plainWithBars, 45.f)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(compositorFrame, introSlides, 20.f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(processorFrame, introSlides, 20.f)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(compositorFrame, turned, 150.f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(processorFrame, turned, 150.f)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(compositorFrame, turnedMore, 160.f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(processorFrame, turnedMore, 160.f)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(compositorFrame, turnedAndZoomed, 200.f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(processorFrame, turnedAndZoomed, 200.f)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(frameFloor)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(compositorFrame, closeUpTurned, 70.f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(processorFrame, closeUpTurned, 70.f)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(compositorFrame, titleFading, 89.f)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(processorFrame, titleFading, 89.f)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) { return runVectorBenchmarks(argc, argv, "COMPOSITOR_BENCH_VECTORS"); }

// Milliseconds per compute pass of each field shader ("data/GS.cs", "data/smooth3gol2.cs")
// on the 1280 x 720 grid, offscreen, finished on the GPU (glFinish) before the clock stops;
// and the processor's time for the reaction-diffusion seed (start-up) and the smooth-life
// seed (inside the first smooth-life frame). Run with SDL_VIDEODRIVER=offscreen.
#include "fields/field_shader.h"
#include "fields/reaction_diffusion_seed.h"
#include "fields/smooth_life_seed.h"
#include "ofAppRunner.h"
#include "ofBufferObject.h"
#include "ofDataPath.h"
#include "ofShader.h"
#include "ofTexture.h"
#include "show_random.h"
#include <benchmark/benchmark.h>
#include <vector>

namespace {
constexpr int width = 1280;
constexpr int height = 720;
constexpr int cells = width * height;

// The GL state of the show while the fields run: seeded buffers, the field textures on
// units 4 and 5, an opaque picture on unit 6 and the white one on unit 7.
struct Fields {
    ofShader reactionDiffusion, smoothLife;
    ofBufferObject buffers[4];
    ofTexture field, spare, floppy, white;
    int pingPong = 0;

    Fields() {
        ofSetDataPathRoot(SHOW_SOURCE_DIR "/");
        loadFieldShader(reactionDiffusion, "data/GS.cs");
        loadFieldShader(smoothLife, "data/smooth3gol2.cs");
        std::vector<float> u(cells), v(cells), zero(cells);
        showSrand(1000);
        fillReactionDiffusionSeed(u.data(), v.data());
        buffers[0].allocate(sizeof(float) * cells, u.data(), GL_DYNAMIC_DRAW);
        buffers[2].allocate(sizeof(float) * cells, zero.data(), GL_DYNAMIC_DRAW);
        buffers[1].allocate(sizeof(float) * cells, v.data(), GL_DYNAMIC_DRAW);
        buffers[3].allocate(sizeof(float) * cells, zero.data(), GL_DYNAMIC_DRAW);
        field.allocate(width, height, GL_RGBA8);
        field.bindAsImage(4, GL_READ_WRITE);
        spare.allocate(width, height, GL_RGBA8);
        spare.bindAsImage(5, GL_READ_WRITE);
        std::vector<unsigned char> grey(static_cast<size_t>(cells) * 4, 128), blank(static_cast<size_t>(cells) * 4, 255);
        floppy.loadData(grey.data(), width, height, 4);
        floppy.bindAsImage(6, GL_READ_WRITE);
        white.loadData(blank.data(), width, height, 4);
        white.bindAsImage(7, GL_READ_WRITE);
    }

    void pass(const ofShader& shader, bool bothPairs) {
        buffers[0].bindBase(GL_SHADER_STORAGE_BUFFER, pingPong);
        buffers[2].bindBase(GL_SHADER_STORAGE_BUFFER, 1 - pingPong);
        if (bothPairs) {
            buffers[1].bindBase(GL_SHADER_STORAGE_BUFFER, 2 + pingPong);
            buffers[3].bindBase(GL_SHADER_STORAGE_BUFFER, 3 - pingPong);
        }
        pingPong = 1 - pingPong;
        runFieldPass(shader, 1.0f);
    }
};

Fields& fields() {
    static const auto window = [] {
        ofGLWindowSettings settings;
        settings.setSize(64, 64);
        settings.visible = false;
        return ofCreateWindow(settings);
    }();
    (void)window;
    static Fields f;
    return f;
}

void reactionDiffusionPass(benchmark::State& state) {
    Fields& f = fields();
    if (!f.reactionDiffusion.isLoaded()) state.SkipWithError("data/GS.cs did not link");
    for (auto _ : state) {
        f.pass(f.reactionDiffusion, true);
        glFinish();
    }
}

void smoothLifePass(benchmark::State& state) {
    Fields& f = fields();
    if (!f.smoothLife.isLoaded()) state.SkipWithError("data/smooth3gol2.cs did not link");
    for (auto _ : state) {
        f.pass(f.smoothLife, false);
        glFinish();
    }
}

void reactionDiffusionSeed(benchmark::State& state) {
    std::vector<float> u(cells), v(cells);
    for (auto _ : state) {
        showSrand(1000);
        fillReactionDiffusionSeed(u.data(), v.data());
        benchmark::DoNotOptimize(u.data());
    }
}

void smoothLifeSeed(benchmark::State& state) {
    std::vector<float> seed(cells);
    for (auto _ : state) {
        showSrand(1000);
        fillSmoothLifeSeed(seed.data());
        benchmark::DoNotOptimize(seed.data());
    }
}
}  // namespace

BENCHMARK(reactionDiffusionPass)->Unit(benchmark::kMillisecond);
BENCHMARK(smoothLifePass)->Unit(benchmark::kMillisecond);
BENCHMARK(reactionDiffusionSeed)->Unit(benchmark::kMillisecond);
BENCHMARK(smoothLifeSeed)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();

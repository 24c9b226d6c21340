// Milliseconds per pass of each field on the 1280 x 720 grid, the compute shaders in data/ on
// this machine's renderer (finished with glFinish before the clock stops) beside their processor
// twins, each beside the floor of copying in cache the grids a pass reads and writes; then the
// frame's one upload of the painted field, and the processor's time for the two seeds. The
// passes are the show's own (the fields object with the show's set-up), one per path.
// Run from bin/ (the show links its soft bodies, read from Objects/) with
// SDL_VIDEODRIVER=offscreen; compare ratios within one run, the machine is shared.
// The vector code is the best the processor offers; OF_SIMD_NO_AVX512=1 runs AVX2, as most
// viewers' machines do, and FIELDS_BENCH_VECTORS=128 the 128-bit code (SSE4 on x86), the width
// of WebAssembly's vectors. The run's context names the target.
#include "fields/fields_probe.h"
#include "../bench_window.h"
#include "../vector_benchmark_main.h"
#include "fields/cpu_fields.h"
#include "fields/cpu_fields_gl.h"
#include "fields/cpu_reaction_diffusion.h"
#include "fields/field_grid.h"
#include "fields/reaction_diffusion_seed.h"
#include "fields/row_workers.h"
#include "fields/smooth_life_seed.h"
#include "fields/fields.h"
#include "fields/shader_fields.h"
#include "ofImage.h"
#include "ofDataPath.h"
#include "ofVectorTargets.h"
#include "show_random.h"
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

namespace {
// The show's fields as set up at start-up on one path, with the floppy on unit 6 and the white
// picture on unit 7, as in the second reaction-diffusion part.
struct ShowFields {
    Fields fields;
    float spectrum[128] = {};  // silent
    ofImage floppy, white;

    explicit ShowFields(FieldPath path) {
        openBenchWindow(64, 64, "FIELDS_BENCH_SAMPLES");
        ofSetDataPathRoot(SHOW_SOURCE_DIR "/");
        fields.setup(path);
        floppy.load("data/floppy720.png");
        white.load("data/white.png");
    }
    // The GL state these fields' passes expect: the field texture on unit 4, the pictures on 6 and 7.
    void bind() {
        fields.texture.bindAsImage(4, GL_READ_WRITE);
        floppy.getTexture().bindAsImage(6, GL_READ_WRITE);
        white.getTexture().bindAsImage(7, GL_READ_WRITE);
    }
};

ShowFields& showFields(FieldPath path) {
    static ShowFields gpu(FieldPath::Gpu);
    static ShowFields cpu(FieldPath::Cpu);
    ShowFields& fields = path == FieldPath::Gpu ? gpu : cpu;
    fields.bind();
    return fields;
}

// Seconds on `clock`: CLOCK_PROCESS_CPUTIME_ID counts every thread of the process (the twins'
// workers, the renderer's own).
double secondsOn(clockid_t clock) {
    timespec t{};
    clock_gettime(clock, &t);
    return static_cast<double>(t.tv_sec) + t.tv_nsec * 1e-9;
}

// Wall time and processor time (all threads) per pass, the second less sensitive to other work
// on a shared machine.
class PassClock {
public:
    PassClock(benchmark::State& state, int passes)
        : state_(state), passes_(passes), wall_(secondsOn(CLOCK_MONOTONIC)), cpu_(secondsOn(CLOCK_PROCESS_CPUTIME_ID)) {}
    ~PassClock() {
        const double passes = static_cast<double>(state_.iterations()) * passes_;
        state_.counters["wall_ms/pass"] = (secondsOn(CLOCK_MONOTONIC) - wall_) * 1000 / passes;
        state_.counters["cpu_ms/pass"] = (secondsOn(CLOCK_PROCESS_CPUTIME_ID) - cpu_) * 1000 / passes;
    }

private:
    benchmark::State& state_;
    int passes_;
    double wall_, cpu_;
};

// One frame of `passes` passes, painted and uploaded once on the processor path.
void reactionDiffusion(benchmark::State& state, FieldPath path) {
    Fields& fields = showFields(path).fields;
    if (path == FieldPath::Gpu && !FieldsProbe::shaders(fields)->reactionDiffusionShader.isLoaded())
        state.SkipWithError("data/GS.cs did not link");
    const int passes = static_cast<int>(state.range(0));
    const float timeStep = 1.2f;
    fields.uploadUniforms(150, timeStep);
    const PassClock clock(state, passes);
    for (auto _ : state) {
        fields.stepReactionDiffusion(reactionDiffusionPasses(1, timeStep), passes);
        glFinish();
    }
}

void smoothLife(benchmark::State& state, FieldPath path) {
    ShowFields& show = showFields(path);
    Fields& fields = show.fields;
    if (path == FieldPath::Gpu && !FieldsProbe::shaders(fields)->smoothLifeShader.isLoaded())
        state.SkipWithError("data/smooth3gol2.cs did not link");
    const int passes = static_cast<int>(state.range(0));
    const float frameStep = 2.0f * passes;  // half a pass per tick; a frame counts four ticks at most
    fields.uploadUniforms(120, 1);
    const PassClock clock(state, passes);
    for (auto _ : state) {
        fields.stepSmoothLife(frameStep, show.spectrum, 64);
        glFinish();
    }
}

// `passes` passes of the processor twin alone, at most `maxFused` at a time (1: one at a time,
// each a plain sweep through the grids), on the same threads as the show's: from the show's seed
// (a spot on a quiet field) or, `grown`, from spots and lines over the whole grid on an empty
// ground, as the field looks in the second reaction-diffusion part: the show's seed with 300
// more spots like its own, grown by 4000 passes (the colours of some cells cost more than others).
void reactionDiffusionFused(benchmark::State& state, bool grown) {
    const int passes = static_cast<int>(state.range(0)), maxFused = static_cast<int>(state.range(1));
    std::vector<float> grids[4];
    for (std::vector<float>& g : grids) g.assign(fieldCells, 0.0f);
    ShowRandom random(1000);
    fillReactionDiffusionSeed(random, grids[0].data(), grids[1].data());
    for (int spot = 0; grown && spot < 300; ++spot) {
        const int cx = random.next() % fieldWidth, cy = random.next() % fieldHeight;
        for (int dy = -3; dy <= 3; ++dy)
            for (int dx = -3; dx <= 3; ++dx) {
                if (dx * dx + dy * dy >= 16) continue;
                const int cell = (cy + dy + fieldHeight) % fieldHeight * fieldWidth + (cx + dx + fieldWidth) % fieldWidth;
                grids[0][cell] = 0.5f;
                grids[1][cell] = 0.25f;
            }
    }
    std::vector<uint32_t> paint(fieldCells);
    const InkPicture floppy, white;
    ReactionDiffusionPasses run;
    run.u[0] = grids[0].data();
    run.u[1] = grids[2].data();
    run.v[0] = grids[1].data();
    run.v[1] = grids[3].data();
    run.floppy = {floppy.ink.data(), floppy.rowInked.data()};
    run.imprint = {white.ink.data(), white.rowInked.data()};
    run.steps.dt[run.steps.count++] = 1.2f;
    run.paint = paint.data();
    RowWorkers workers;
    CpuReactionDiffusion twin;
    if (grown) {
        run.repetitions = 4000;  // even: the state stays in [0]
        twin.run(run, workers);
    }
    run.repetitions = passes;
    twin.run(run, workers, maxFused);
    const PassClock clock(state, passes);
    for (auto _ : state) {
        twin.run(run, workers, maxFused);
        benchmark::DoNotOptimize(paint.data());
    }
}

// Copying `grids` grids once, shared over the same threads as the twins' passes.
void copyFloor(benchmark::State& state) {
    const int grids = static_cast<int>(state.range(0));
    std::vector<float> from(static_cast<size_t>(grids) * fieldCells, 0.5f), to(from.size());
    RowWorkers workers;
    const PassClock clock(state, 1);
    for (auto _ : state) {
        workers.run(grids * fieldHeight, [&](int begin, int end) {
            const size_t first = static_cast<size_t>(begin) * fieldWidth, cells = static_cast<size_t>(end - begin) * fieldWidth;
            std::memcpy(to.data() + first, from.data() + first, sizeof(float) * cells);
        });
        benchmark::DoNotOptimize(to.data());
    }
}

void paintedFieldUpload(benchmark::State& state) {
    Fields& fields = showFields(FieldPath::Cpu).fields;
    const PassClock clock(state, 1);
    for (auto _ : state) {
        uploadPaintedField(*FieldsProbe::processor(fields), fields.texture);
        glFinish();
    }
}

void reactionDiffusionSeed(benchmark::State& state) {
    std::vector<float> u(fieldCells), v(fieldCells);
    for (auto _ : state) {
        ShowRandom random(1000);
        fillReactionDiffusionSeed(random, u.data(), v.data());
        benchmark::DoNotOptimize(u.data());
    }
}

void smoothLifeSeed(benchmark::State& state) {
    std::vector<float> seed(fieldCells);
    for (auto _ : state) {
        ShowRandom random(1000);
        fillSmoothLifeSeed(random, seed.data());
        benchmark::DoNotOptimize(seed.data());
    }
}
}  // namespace

BENCHMARK_CAPTURE(reactionDiffusion, gpu, FieldPath::Gpu)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(reactionDiffusion, cpu, FieldPath::Cpu)->Arg(1)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(reactionDiffusionFused, seed, false)->ArgNames({"passes", "fused"})->Args({13, 1})->Args({13, 4})->Args({13, 8})->Args({13, 13})->Args({5, 1})->Args({5, 5})->Args({1, 1})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(reactionDiffusionFused, grown, true)->ArgNames({"passes", "fused"})->Args({13, 13})->Args({1, 1})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(copyFloor)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();  // U and V
BENCHMARK_CAPTURE(smoothLife, gpu, FieldPath::Gpu)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(smoothLife, cpu, FieldPath::Cpu)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(copyFloor)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime();  // the state
BENCHMARK(paintedFieldUpload)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(reactionDiffusionSeed)->Unit(benchmark::kMillisecond);
BENCHMARK(smoothLifeSeed)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) { return runVectorBenchmarks(argc, argv, "FIELDS_BENCH_VECTORS"); }

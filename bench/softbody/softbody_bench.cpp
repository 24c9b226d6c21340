// The soft bodies' cost on the show's mesh: one frame of both bodies (centres, two-stage step
// of each, next pressures), measured over the show's first window from the built state; and
// building both bodies at start-up (the file read twice per body, springs deduplicated).
#include <benchmark/benchmark.h>

#include <memory>

#include "show_random.h"
#include "softbody/CSoftObject.h"
#include "softbody/soft_frame.h"

namespace {

constexpr int firstWindowFrames = 1530;

std::unique_ptr<CSoftObject> makeBody(float gravityX) {
    return std::make_unique<CSoftObject>(CVector(gravityX, 0, 0), CVector(0, 0, 0), 0.5f, 1.0f,
                                         121100, 110, SHOW_MESH_PATH);
}

void softBodyFrame(benchmark::State& state) {
    auto a = makeBody(2);
    auto b = makeBody(-2);
    float pressurePhase = 0.01f;
    showSrand(1001);
    for (auto _ : state) {
        stepSoftBodies(*a, *b, 0.001f, pressurePhase);
        benchmark::DoNotOptimize(a->vertices.data());
        benchmark::DoNotOptimize(b->vertices.data());
    }
    state.counters["vertices"] = double(a->vertices.size());
    state.counters["springs"] = double(a->springs.size());
}
BENCHMARK(softBodyFrame)->Iterations(firstWindowFrames)->Repetitions(5)->Unit(benchmark::kMillisecond);

void buildBothBodies(benchmark::State& state) {
    for (auto _ : state) {
        auto a = makeBody(2);
        auto b = makeBody(-2);
        benchmark::DoNotOptimize(a.get());
        benchmark::DoNotOptimize(b.get());
    }
}
BENCHMARK(buildBothBodies)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

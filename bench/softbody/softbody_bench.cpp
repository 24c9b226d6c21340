// The soft bodies' cost on the show's mesh: one frame of both bodies (centres, two-stage step
// of each, next pressures), measured over the show's first window from the built state; and
// building both bodies at start-up (the file read twice per body, springs deduplicated).
#include <benchmark/benchmark.h>

#include "show_random.h"
#include "softbody/show_bodies.h"
#include "softbody/soft_frame.h"

namespace {

constexpr int firstWindowFrames = 1530;

// The show's two bodies, as built before main.
struct ShowBodies {
    CSoftObject a = makeShowBody(ShowBody::A, showMeshIn(SHOW_BIN_DIR).c_str());
    CSoftObject b = makeShowBody(ShowBody::B, showMeshIn(SHOW_BIN_DIR).c_str());
};

void softBodyFrame(benchmark::State& state) {
    ShowBodies bodies;
    float pressurePhase = 0.01f;
    ShowRandom random(1001);
    for (auto _ : state) {
        stepSoftBodies(bodies.a, bodies.b, 0.001f, pressurePhase, random);
        benchmark::DoNotOptimize(bodies.a.vertices.data());
        benchmark::DoNotOptimize(bodies.b.vertices.data());
    }
    state.counters["vertices"] = double(bodies.a.vertices.size());
    state.counters["springs"] = double(bodies.a.springs.size());
}
BENCHMARK(softBodyFrame)->Iterations(firstWindowFrames)->Repetitions(5)->Unit(benchmark::kMillisecond);

void buildBothBodies(benchmark::State& state) {
    for (auto _ : state) {
        ShowBodies bodies;
        benchmark::DoNotOptimize(&bodies);
    }
}
BENCHMARK(buildBothBodies)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();

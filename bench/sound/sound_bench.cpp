// How long the show's track takes to decode at start-up, and what one frame's spectrum query
// costs while it plays. The track is the generated one in data/; SOUND_BENCH_TRACK names
// another MP3 instead. Run: sound (no sound device needed).
#include "ofSoundPlayer.h"
#include <benchmark/benchmark.h>
#include <cstdlib>
#include <string>

namespace {
std::string trackPath() {
    const char* chosen = std::getenv("SOUND_BENCH_TRACK");
    return chosen ? chosen : SHOW_TRACK_PATH;
}

void decodeShowTrack(benchmark::State& state) {
    for (auto _ : state) {
        ofSoundPlayer player;
        if (!player.load(trackPath(), false)) {
            state.SkipWithError(("cannot decode " + trackPath()).c_str());
            return;
        }
    }
}

void spectrumQuery(benchmark::State& state) {
    ofSoundPlayer player;
    if (!player.load(trackPath(), false)) {
        state.SkipWithError(("cannot decode " + trackPath()).c_str());
        return;
    }
    player.play();
    for (auto _ : state) {
        ofSoundUpdate();
        benchmark::DoNotOptimize(ofSoundGetSpectrum(64));
    }
}
}  // namespace

BENCHMARK(decodeShowTrack)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(spectrumQuery)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    // Time the work, not a sound device: without one the position follows the clock.
    setenv("SDL_AUDIODRIVER", "no-device", 1);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}

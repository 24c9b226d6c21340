// What the start-up's decoding costs: every PNG picture and MP3 track in the data folder
// decoded alone (the slowest of them is the floor of any start-up that decodes them in
// parallel), all of them one after another, and all at once on worker threads, as the show's
// start-up does.
// STARTUP_DATA names another folder than data/.
// Run: startup [Google Benchmark's options]
#include "internal/ofSoundDecoder.h"
#include "ofImage.h"
#include <benchmark/benchmark.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

namespace {
bool endsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

std::vector<std::string> dataFiles() {
    const char* chosen = std::getenv("STARTUP_DATA");
    std::vector<std::string> files;
    std::error_code missing;
    for (const auto& entry : std::filesystem::directory_iterator(chosen ? chosen : SHOW_DATA_DIR, missing)) {
        const std::string path = entry.path().string();
        if (endsWith(path, ".png") || endsWith(path, ".mp3")) files.push_back(path);
    }
    std::sort(files.begin(), files.end());
    return files;
}

// True when the file decoded.
bool decode(const std::string& path) {
    if (endsWith(path, ".mp3")) {
        std::vector<float> frames;
        std::string failure;
        return ofDecodeMp3(path, 44100, frames, failure);
    }
    return ofDecodeImage(path).data != nullptr;
}

void decodeAlone(benchmark::State& state, const std::string& path) {
    for (auto _ : state)
        if (!decode(path)) {
            state.SkipWithError(("cannot decode " + path).c_str());
            return;
        }
}

void decodeOneAfterAnother(benchmark::State& state, const std::vector<std::string>& files) {
    for (auto _ : state)
        for (const std::string& file : files)
            if (!decode(file)) {
                state.SkipWithError(("cannot decode " + file).c_str());
                return;
            }
}

void decodeAllAtOnce(benchmark::State& state, const std::vector<std::string>& files) {
    for (auto _ : state) {
        std::vector<std::future<bool>> all;
        for (const std::string& file : files) all.push_back(std::async(std::launch::async, decode, file));
        bool decoded = true;
        for (auto& done : all) decoded = done.get() && decoded;
        if (!decoded) {
            state.SkipWithError("a file does not decode");
            return;
        }
    }
}
}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> files = dataFiles();
    if (files.empty()) {
        std::fprintf(stderr, "startup: no PNG or MP3 files in the data folder\n");
        return 1;
    }
    for (const std::string& file : files)
        benchmark::RegisterBenchmark(("decodeAlone/" + std::filesystem::path(file).filename().string()).c_str(),
                                     [file](benchmark::State& state) { decodeAlone(state, file); })
            ->Unit(benchmark::kMillisecond)
            ->Iterations(3)
            ->UseRealTime();
    benchmark::RegisterBenchmark("decodeOneAfterAnother",
                                 [files](benchmark::State& state) { decodeOneAfterAnother(state, files); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3)
        ->UseRealTime();
    benchmark::RegisterBenchmark("decodeAllAtOnce",
                                 [files](benchmark::State& state) { decodeAllAtOnce(state, files); })
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3)
        ->UseRealTime();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

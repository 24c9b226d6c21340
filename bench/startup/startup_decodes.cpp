// What the start-up's decoding costs: every PNG picture and MP3 track in the data folder
// decoded one at a time (the slowest of them is the floor of any start-up that decodes them
// in parallel), then all at once on worker threads as the show's start-up does.
// Run: startup_decodes [data folder] [rounds]; prints one Markdown table, times in ms.
#include "internal/ofSoundDecoder.h"
#include "ofImage.h"
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <future>
#include <string>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

double millisecondsSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool endsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// True when the file decoded.
bool decode(const std::string& path) {
    if (endsWith(path, ".mp3")) {
        std::vector<float> frames;
        return ofDecodeMp3(path, 44100, frames);
    }
    return ofDecodeImage(path).data != nullptr;
}

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}
}  // namespace

int main(int argc, char** argv) {
    const std::string folder = argc > 1 ? argv[1] : SHOW_DATA_DIR;
    const int rounds = argc > 2 ? std::max(1, std::atoi(argv[2])) : 3;
    std::vector<std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        const std::string path = entry.path().string();
        if (endsWith(path, ".png") || endsWith(path, ".mp3")) files.push_back(path);
    }
    std::sort(files.begin(), files.end());
    if (files.empty()) {
        std::fprintf(stderr, "startup_decodes: no PNG or MP3 files in %s\n", folder.c_str());
        return 1;
    }

    // Medians over the rounds, each file alone.
    std::vector<std::vector<double>> alone(files.size());
    std::vector<double> together;
    for (int round = 0; round < rounds; ++round) {
        for (size_t i = 0; i < files.size(); ++i) {
            const Clock::time_point start = Clock::now();
            if (!decode(files[i])) std::fprintf(stderr, "startup_decodes: %s does not decode\n", files[i].c_str());
            alone[i].push_back(millisecondsSince(start));
        }
        const Clock::time_point start = Clock::now();
        std::vector<std::future<bool>> all;
        for (const std::string& file : files) all.push_back(std::async(std::launch::async, decode, file));
        for (auto& done : all) done.get();
        together.push_back(millisecondsSince(start));
    }

    double sum = 0, slowest = 0;
    std::string slowestFile;
    for (size_t i = 0; i < files.size(); ++i) {
        const double m = median(alone[i]);
        sum += m;
        if (m > slowest) {
            slowest = m;
            slowestFile = std::filesystem::path(files[i]).filename().string();
        }
    }
    std::printf("| %zu files, %d rounds, medians | ms |\n|---|---|\n", files.size(), rounds);
    std::printf("| slowest single decode (%s): the floor | %.0f |\n", slowestFile.c_str(), slowest);
    std::printf("| all one after another | %.0f |\n", sum);
    std::printf("| all at once on worker threads | %.0f |\n", median(together));
    return 0;
}

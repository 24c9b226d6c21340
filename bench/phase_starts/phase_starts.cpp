// Hitches at the show's cuts: from one capture run through the show, the wall time of the
// first frame of each part (phase) against the median frame of that part, and against the
// median of the part's next few seconds, which run the same passes as its first frame. Work
// done once, on a part's first frame (a program compiled, a field seeded), shows as a first
// frame well above both. The times are the show's update and draw, each to the end of its GPU
// work; reading back and writing the frames are left out.
// Takes the capture program's arguments; run from bin/.
// Use: phase_starts --out /tmp/phases --fps 2 --size 640x360 --duration 277
#include "capture_loop.h"
#include "capture_options.h"
#include "softbody/show_bodies.h"
#include "phase_table.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
// Show seconds after a part's first frame that count as "the same work" as that frame.
constexpr double sameWorkSeconds = 3;
// A first frame above this many times its part's median is a hitch.
constexpr double hitchRatio = 1.5;

struct Frame {
    float showTime;
    ShowPhase phase;
    double seconds;
};

const char* phaseName(ShowPhase phase) {
    switch (phase) {
    case ShowPhase::SoftBodies: return "soft bodies";
    case ShowPhase::FirstReactionDiffusion: return "first reaction-diffusion";
    case ShowPhase::SmoothLife: return "smooth-life";
    case ShowPhase::SecondReactionDiffusion: return "second reaction-diffusion";
    }
    return "";
}

double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t mid = values.size() / 2;
    return values.size() % 2 ? values[mid] : (values[mid - 1] + values[mid]) / 2;
}

// One row per stretch of frames in the same phase: [first, end) in `frames`.
void printRow(const std::vector<Frame>& frames, size_t first, size_t end) {
    std::vector<double> all, same;
    for (size_t i = first; i < end; ++i) {
        all.push_back(frames[i].seconds);
        if (i > first && frames[i].showTime - frames[first].showTime <= sameWorkSeconds) same.push_back(frames[i].seconds);
    }
    const double firstMs = frames[first].seconds * 1000;
    const double medianMs = median(all) * 1000;
    const double sameMs = median(same) * 1000;
    std::printf("| %.2f | %s | %zu | %.0f | %.0f | %.2f | %.0f | %.2f | %s |\n", frames[first].showTime,
                phaseName(frames[first].phase), end - first, firstMs, medianMs, firstMs / medianMs, sameMs,
                sameMs > 0 ? firstMs / sameMs : 0.0, firstMs <= hitchRatio * medianMs ? "yes" : "no");
}
}  // namespace

int main(int argc, char** argv) {
    const CapturePlanResult parsed = parseCaptureOptions({argv + 1, argv + argc});
    if (!parsed.error.empty() || parsed.plan.helpAsked) {
        std::fprintf(stderr, "phase_starts: %s\n%s", parsed.error.c_str(), captureUsage().c_str());
        return 2;
    }
    const CapturePlan& o = parsed.plan;
    FrameSink sink;
    std::string error;
    if (!sink.open(o, error)) {
        std::fprintf(stderr, "phase_starts: %s\n", error.c_str());
        return 2;
    }

    setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto show = std::make_shared<TimedShow>(readBodyMesh(showMeshFile));
    TimedShow& timed = *show;
    const double showClockZero = startShowForCapture(std::move(show), o);
    std::vector<Frame> frames;
    const CaptureLoopResult ran = runCaptureLoop(o, showClockZero, timed, sink, [&](const FrameReport& f) {
        frames.push_back({f.showTime, showPhaseAt(f.showTime), f.times.update + f.times.draw});
    });
    ofExitApp();
    if (!ran.error.empty() || !sink.finish(error)) {
        std::fprintf(stderr, "phase_starts: %s\n", (ran.error.empty() ? error : ran.error).c_str());
        return 1;
    }

    std::printf("%zu frames at %d fps, %dx%d\n\n", frames.size(), o.fps, o.width, o.height);
    std::printf("| starts at (s) | phase | frames | first ms | median ms | first / median | next %.0f s median ms "
                "| first / next | within %.1fx |\n|---|---|---|---|---|---|---|---|---|\n",
                sameWorkSeconds, hitchRatio);
    size_t first = 0;
    for (size_t i = 1; i <= frames.size(); ++i) {
        if (i < frames.size() && frames[i].phase == frames[first].phase) continue;
        printRow(frames, first, i);
        first = i;
    }
    return 0;
}

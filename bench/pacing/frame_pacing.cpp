// Frame pacing of the main loop: runs a light app (a clear and a rectangle) at 60 frames per
// second for a number of frames and reports how the display presents (vertical sync, refresh
// rate, whether the limiter waits), how far each frame's length strays from 1/60 s and, where
// the vertical blank paces, for how many refreshes each frame stayed on the screen.
// Run it under a display, e.g.: xvfb-run -s "-screen 0 1920x1080x24" build/bench/pacing/pacing
//   pacing [FRAMES [SAMPLES]]
#include "ofMain.h"
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {
class LightApp : public ofBaseApp {
public:
    explicit LightApp(int frames) : frames_(frames) { lengths_.reserve(frames); }
    void setup() override { ofSetFrameRate(60); }
    void update() override {
        if (ofGetFrameNum() > 1) lengths_.push_back(ofGetLastFrameTime());
    }
    void draw() override {
        ofSetColor(200, 80, 40);
        ofDrawRectangle(100, 100, 400, 300);
    }
    bool done() const { return static_cast<int>(lengths_.size()) >= frames_; }
    const std::vector<double>& lengths() const { return lengths_; }

private:
    int frames_;
    std::vector<double> lengths_;
};
}  // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 600;
    ofGLWindowSettings settings;
    settings.setSize(1280, 720);
    if (argc > 2) settings.numSamples = std::atoi(argv[2]);
    auto window = ofCreateWindow(settings);
    auto app = std::make_shared<LightApp>(frames);
    ofRunApp(window, app);
    while (!app->done() && ofRunFrame()) {
    }
    const int swapInterval = ofGetSwapInterval();
    const int refresh = ofGetDisplayRefreshRate();
    std::printf("swap interval %d (0: no vertical sync, -1: adaptive), display %d Hz (0: unknown)\n", swapInterval,
                refresh);

    const double target = 1.0 / 60;
    double worst = 0, sum = 0, sumSquares = 0;
    int within = 0;
    std::vector<int> refreshesShown(5, 0);  // 1, 2, 3, 4, more
    for (double d : app->lengths()) {
        const double error = d - target;
        worst = std::max(worst, std::fabs(error));
        sum += error;
        sumSquares += error * error;
        within += std::fabs(error) <= 0.001;
        if (refresh > 0) ++refreshesShown[std::clamp(static_cast<int>(std::lround(d * refresh)), 1, 5) - 1];
    }
    const double n = static_cast<double>(app->lengths().size());
    std::printf("frames %d, mean error %+.3f ms, spread (sd) %.3f ms, worst %.3f ms, within 1 ms: %.1f%%\n",
                static_cast<int>(n), 1000 * sum / n, 1000 * std::sqrt(sumSquares / n - (sum / n) * (sum / n)),
                1000 * worst, 100 * within / n);
    if (swapInterval != 0 && refresh > 0)
        std::printf("refreshes a frame stayed on the screen: 1: %.1f%%, 2: %.1f%%, 3: %.1f%%, 4: %.1f%%, more: %.1f%%\n",
                    100 * refreshesShown[0] / n, 100 * refreshesShown[1] / n, 100 * refreshesShown[2] / n,
                    100 * refreshesShown[3] / n, 100 * refreshesShown[4] / n);
    ofExitApp();
    return 0;
}

// The four samples in the capture's frames on a renderer whose hidden window resolves one:
// across the turned field's edge at 120 s, levels between the black outside and the field
// inside, on both field paths; and the frames of both paths held against those Mesa's zink
// driver draws on the shader path, resolving the samples as a graphics card does, at a field
// moment and a lit one.
#include "../edge_pixels.h"
#include "run_program.h"
#include <cstdlib>
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {
const std::vector<std::string> zink = {"LIBGL_ALWAYS_SOFTWARE=1", "GALLIUM_DRIVER=zink"};

using Frame = RgbFrame;

// The share of pixels more than `levels` apart in some channel; 1 when the frames differ in size.
double shareApart(const Frame& a, const Frame& b, int levels) {
    if (a.width != b.width || a.height != b.height || a.rgb.empty()) return 1;
    long apart = 0;
    for (size_t i = 0; i < a.rgb.size(); i += 3) {
        bool far = false;
        for (int c = 0; c < 3; ++c) far |= std::abs(a.rgb[i + c] - b.rgb[i + c]) > levels;
        apart += far;
    }
    return static_cast<double>(apart) / (static_cast<double>(a.width) * a.height);
}

class CaptureSamples : public ::testing::Test {
protected:
    void SetUp() override {
        scratch = makeScratchFolder();
        ASSERT_FALSE(scratch.empty());
    }
    void TearDown() override { fs::remove_all(scratch); }

    // One frame at `start` after a second of run-in, as the baseline captures take it.
    ProgramResult capture(const std::string& name, const char* start, const char* fields,
                          const std::vector<std::string>& environment = {}) {
        return runProgram({{CAPTURE_PROGRAM, "--out", scratch + "/" + name, "--start", start, "--run-in", "1", "--frames",
                            "1", "--size", "1280x720", "--fields", fields, "--quiet"},
                           SHOW_BIN_DIR,
                           environment});
    }
    Frame frame(const std::string& name) const { return readRgbFrame(scratch + "/" + name + "/frame-000000.png"); }

    std::string scratch;
};

TEST_F(CaptureSamples, TheTurnedFieldsEdgeHoldsLevelsBetweenItsSides) {
    for (const char* fields : {"cpu", "gpu"}) {
        const ProgramResult r = capture(fields, "120", fields);
        ASSERT_EQ(r.exitCode, 0) << r.output;
        const Frame f = frame(fields);
        ASSERT_EQ(f.width, 1280) << fields;
        // The field turned by 150 degrees leaves four black corners, their edges some 1500
        // pixels long in all.
        EXPECT_GT(pixelsBetweenBlackAndGround(f), 150) << fields;
    }
}

TEST_F(CaptureSamples, BothPathsAgreeWithZinksRendererWhereZinkRuns) {
    const struct {
        const char* start;
        int levels;
        double share;  // of the pixels that may be further apart
    } moments[] = {
        {"120", 2, 0.001},  // the turned field
        {"250", 16, 0.01},  // the lit bodies
    };
    for (const auto& m : moments) {
        const std::string zinks = std::string(m.start) + "-zink";
        const ProgramResult onZink = capture(zinks, m.start, "gpu", zink);
        if (onZink.exitCode == 1 && onZink.output.find("cannot create an OpenGL context") != std::string::npos)
            GTEST_SKIP() << "zink does not run here (Debian's mesa-vulkan-drivers): " << onZink.output;
        ASSERT_EQ(onZink.exitCode, 0) << onZink.output;
        for (const char* fields : {"cpu", "gpu"}) {
            const std::string name = std::string(m.start) + fields;
            const ProgramResult here = capture(name, m.start, fields);
            ASSERT_EQ(here.exitCode, 0) << here.output;
            const double apart = shareApart(frame(name), frame(zinks), m.levels);
            EXPECT_LE(apart, m.share) << m.start << " s, " << fields;
            RecordProperty(name + "ShareApart", std::to_string(apart));
        }
    }
}
}  // namespace

// The processor twins of the field shaders held against the shaders on this renderer: two apps,
// one forced onto each path, start from the same seed with the floppy on image unit 6 and a
// greeting on unit 7, run one pass and then a hundred through the show's own step functions,
// and every cell of U, V and the painted field is compared, the grid's edges and the work
// groups' borders among them. A change to a shader that is not made in its twin fails here.
#include "fields/fields_probe.h"
#include "fields/cpu_fields.h"
#include "fields/field_bindings.h"
#include "field_probes.h"
#include "gl_test.h"
#include "ofDataPath.h"
#include "ofImage.h"
#include "phase_table.h"
#include "show_pictures.h"
#include "show_random.h"
#include "test_data.h"
#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {
constexpr int workGroup = 20;

struct Field {
    std::vector<float> u, v;
    std::vector<uint8_t> rgba;
};

// The newest state is the one the next pass reads: buffers 0 and 1 while the index is 0.
Field newestOnGpu(const FieldRig& app) {
    const FieldPair pair = fieldPairAt(FieldsProbe::pingPong(app.fields));
    return {contents(app.buffer(pair.readU)), contents(app.buffer(pair.readV)), pixels(app.fields.texture)};
}

Field newestOnCpu(const FieldRig& app) {
    const FieldPair pair = fieldPairAt(FieldsProbe::pingPong(app.fields));
    const float* gu = FieldsProbe::processor(app.fields)->grid(pair.readU);
    const float* gv = FieldsProbe::processor(app.fields)->grid(pair.readV);
    return {{gu, gu + fieldCells}, {gv, gv + fieldCells}, pixels(app.fields.texture)};
}

// Distance in units in the last place at the larger value's magnitude, counted at 0.5 for
// smaller values: the steps add terms of order 1 (u, 1 - u, the sums of the discs), so a value
// near 0 carries their rounding, not its own.
double ulps(float a, float b) {
    const float scale = std::max(std::max(std::fabs(a), std::fabs(b)), 0.5f);
    int exponent = 0;
    std::frexp(scale, &exponent);
    return std::fabs(static_cast<double>(a) - b) / std::ldexp(1.0, exponent - 24);
}

bool onEdge(int cell) {
    const int x = cell % fieldWidth, y = cell / fieldWidth;
    return x == 0 || y == 0 || x == fieldWidth - 1 || y == fieldHeight - 1;
}
bool onGroupBorder(int cell) {
    const int x = cell % fieldWidth % workGroup, y = cell / fieldWidth % workGroup;
    return x == 0 || y == 0 || x == workGroup - 1 || y == workGroup - 1;
}

// How far the twin's grid lies from the shader's.
struct Drift {
    double worstUlps = 0, worstUlpsOnEdges = 0, worstUlpsOnBorders = 0;
    int worstCell = 0;
    int cellsOver1em4 = 0, cellsOver1em2 = 0;
};

Drift driftOf(const std::vector<float>& shader, const std::vector<float>& twin) {
    Drift drift;
    for (int i = 0; i < fieldCells; ++i) {
        const double d = ulps(shader[i], twin[i]);
        if (d > drift.worstUlps) {
            drift.worstUlps = d;
            drift.worstCell = i;
        }
        if (onEdge(i)) drift.worstUlpsOnEdges = std::max(drift.worstUlpsOnEdges, d);
        if (onGroupBorder(i)) drift.worstUlpsOnBorders = std::max(drift.worstUlpsOnBorders, d);
        const float apart = std::fabs(shader[i] - twin[i]);
        drift.cellsOver1em4 += apart > 1e-4f;
        drift.cellsOver1em2 += apart > 1e-2f;
    }
    return drift;
}

std::string where(const Drift& d) {
    return "worst " + std::to_string(d.worstUlps) + " ulps at (" + std::to_string(d.worstCell % fieldWidth) + ", " +
           std::to_string(d.worstCell / fieldWidth) + ")";
}

// Every cell, the edges and the work-group borders within `ulpsAllowed`.
void expectWithinUlps(const std::vector<float>& shader, const std::vector<float>& twin, double ulpsAllowed, const char* what) {
    const Drift d = driftOf(shader, twin);
    EXPECT_LE(d.worstUlps, ulpsAllowed) << what << ": " << where(d);
    EXPECT_LE(d.worstUlpsOnEdges, ulpsAllowed) << what << " on the grid's edges";
    EXPECT_LE(d.worstUlpsOnBorders, ulpsAllowed) << what << " on work-group borders";
}

// Colour channels more than `levels` apart.
int channelsApart(const std::vector<uint8_t>& shader, const std::vector<uint8_t>& twin, int levels) {
    int count = 0;
    for (size_t i = 0; i < shader.size(); ++i) count += std::abs(shader[i] - twin[i]) > levels;
    return count;
}

class FieldTwins : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        ofSetDataPathRoot(showData);
        gpu = startFields(FieldPath::Gpu);
        cpu = startFields(FieldPath::Cpu);
        ASSERT_TRUE(gpu->shaders().reactionDiffusionShader.isLoaded());
        ASSERT_FALSE(FieldsProbe::processor(gpu->fields));
        ASSERT_TRUE(FieldsProbe::processor(cpu->fields));
        ASSERT_TRUE(floppy.load(showPicturePath(ShowPicture::Floppy)));
        ASSERT_TRUE(greeting.load(showPicturePath(static_cast<ShowPicture>(greet15))));
        floppy.getTexture().bindAsImage(floppyImageUnit, GL_READ_WRITE);
        greeting.getTexture().bindAsImage(imprintImageUnit, GL_READ_WRITE);
    }
    void TearDown() override {
        GlTest::TearDown();
        glBindImageTexture(6, 0, 0, GL_FALSE, 0, GL_READ_WRITE, GL_RGBA8);
        glBindImageTexture(7, 0, 0, GL_FALSE, 0, GL_READ_WRITE, GL_RGBA8);
        ofSetDataPathRoot("");
    }
    // Runs `step` on the shader path, then on the twin from the same ping-pong index; both
    // must leave the index alike.
    void stepBoth(const std::function<void(FieldRig&)>& step) {
        ASSERT_EQ(FieldsProbe::pingPong(gpu->fields), FieldsProbe::pingPong(cpu->fields));
        gpu->fields.texture.bindAsImage(4, GL_READ_WRITE);
        step(*gpu);
        glMemoryBarrier(GL_ALL_BARRIER_BITS);
        step(*cpu);
        ASSERT_EQ(FieldsProbe::pingPong(cpu->fields), FieldsProbe::pingPong(gpu->fields));
    }
    void setShowTime(float t) { gpu->showTime = cpu->showTime = t; }

    std::unique_ptr<FieldRig> gpu, cpu;
    ofImage floppy, greeting;
};

// U and V in the reaction's busy range all over the grid, so that every term of the step and
// both clamps are at work from the first pass: written where the next pass reads.
void seedBusyField(FieldRig& gpu, FieldRig& cpu) {
    const FieldPair pair = fieldPairAt(FieldsProbe::pingPong(gpu.fields));
    std::vector<float> u(fieldCells), v(fieldCells);
    ShowRandom random(7);
    for (int i = 0; i < fieldCells; ++i) {
        u[i] = 1.2f * random.next() / ShowRandom::max;
        v[i] = 0.6f * random.next() / ShowRandom::max;
    }
    gpu.buffer(pair.readU).allocate(sizeof(float) * fieldCells, u.data(), GL_DYNAMIC_DRAW);
    gpu.buffer(pair.readV).allocate(sizeof(float) * fieldCells, v.data(), GL_DYNAMIC_DRAW);
    std::memcpy(FieldsProbe::processor(cpu.fields)->grid(pair.readU), u.data(), sizeof(float) * fieldCells);
    std::memcpy(FieldsProbe::processor(cpu.fields)->grid(pair.readV), v.data(), sizeof(float) * fieldCells);
}

// One pass agrees to a few ulps (exp and the order a compiler gives an expression may differ
// by one); a hundred stay within 64 ulps. The painted field is one level of 255 apart at most.
TEST_F(FieldTwins, ReactionDiffusionAgreesWithGsCs) {
    seedBusyField(*gpu, *cpu);
    setShowTime(226.5f);  // greet15's window: the schedule would bind it too
    auto frame = [](FieldRig& app) {
        app.timeStep = 1.2f;
        app.uploadUniforms();
        app.stepReactionDiffusion();
    };
    stepBoth(frame);
    Field shader = newestOnGpu(*gpu), twin = newestOnCpu(*cpu);
    expectWithinUlps(shader.u, twin.u, 8, "U after one pass");
    expectWithinUlps(shader.v, twin.v, 8, "V after one pass");
    EXPECT_EQ(channelsApart(shader.rgba, twin.rgba, 1), 0);

    gpu->stepsPerFrame = cpu->stepsPerFrame = 99;
    stepBoth(frame);
    shader = newestOnGpu(*gpu);
    twin = newestOnCpu(*cpu);
    expectWithinUlps(shader.u, twin.u, 64, "U after 100 passes");
    expectWithinUlps(shader.v, twin.v, 64, "V after 100 passes");
    EXPECT_EQ(channelsApart(shader.rgba, twin.rgba, 1), 0);
}

// One pass agrees to a few ulps. Smooth life is chaotic at the foam's edge, where a sigmoid
// 0.028 wide turns an ulp into a different fate over the passes: after a hundred, nearly every
// cell still agrees to 1e-4, and a fraction of a per mille of the grid (cells at the edge)
// differs by more than 0.01. The V pair is not touched by either.
TEST_F(FieldTwins, SmoothLifeAgreesWithSmooth3gol2Cs) {
    setShowTime(110);
    auto frame = [](FieldRig& app) {
        app.uploadUniforms();
        app.stepSmoothLife();
    };
    // A loud spectrum (d = 0.1) and frames of two ticks: one pass of 0.1 per frame.
    for (FieldRig* app : {gpu.get(), cpu.get()}) {
        app->spectrum.smoothed[0] = 1.5f;
        app->frameStep = 2;
    }
    const std::vector<float> vBefore = newestOnGpu(*gpu).v;
    stepBoth(frame);
    Field shader = newestOnGpu(*gpu), twin = newestOnCpu(*cpu);
    expectWithinUlps(shader.u, twin.u, 16, "state after one pass");
    EXPECT_EQ(channelsApart(shader.rgba, twin.rgba, 1), 0);

    for (int i = 1; i < 100; ++i) stepBoth(frame);
    shader = newestOnGpu(*gpu);
    twin = newestOnCpu(*cpu);
    const Drift d = driftOf(shader.u, twin.u);
    EXPECT_LE(d.cellsOver1em4, fieldCells * 3 / 100) << where(d);
    EXPECT_LE(d.cellsOver1em2, fieldCells / 1000) << where(d);
    EXPECT_LE(channelsApart(shader.rgba, twin.rgba, 1), fieldCells * 4 / 1000);
    EXPECT_EQ(shader.v, vBefore);
    EXPECT_EQ(twin.v, vBefore);
}

// Through the phases as the show runs them: frames of three and (bounded) four reaction-diffusion
// passes, an odd smooth-life frame on the reseeded U pair, then reaction-diffusion again on the
// foam and the V pair as it stood at 110 s. The twin must read the same buffers at every turn.
TEST_F(FieldTwins, PhaseChangesKeepThePingPongOfTheShaders) {
    seedBusyField(*gpu, *cpu);
    const struct {
        float showTime;
        float frameStep;
    } frames[] = {{100, 2.5f}, {105, 10}, {115, 2}, {132, 1}, {133, 2.5f}};
    for (const auto& f : frames) {
        setShowTime(f.showTime);
        stepBoth([&f](FieldRig& app) {
            app.frameStep = f.frameStep;
            app.timeStep = 0.6f;
            app.uploadUniforms();
            if (showPhaseAt(f.showTime) == ShowPhase::SmoothLife)
                app.stepSmoothLife();
            else
                app.stepReactionDiffusion();
        });
    }
    EXPECT_EQ(FieldsProbe::pingPong(gpu->fields), 0);  // 3 + 4 + 1 + 1 + 3 passes
    const Field shader = newestOnGpu(*gpu), twin = newestOnCpu(*cpu);
    expectWithinUlps(shader.u, twin.u, 16, "U");
    expectWithinUlps(shader.v, twin.v, 16, "V");
    EXPECT_EQ(channelsApart(shader.rgba, twin.rgba, 1), 0);
}

// The show's seed leaves the grid's edges empty; noise everywhere puts every tile, the wrapping
// margins of the edge tiles among them, to work.
TEST_F(FieldTwins, SmoothLifeAgreesOnABusyGrid) {
    setShowTime(120);
    auto frame = [](FieldRig& app) {
        app.uploadUniforms();
        app.stepSmoothLife();
    };
    stepBoth(frame);  // the first frame seeds smooth life; the busy grid then takes its place
    seedBusyField(*gpu, *cpu);
    stepBoth(frame);
    const Field shader = newestOnGpu(*gpu), twin = newestOnCpu(*cpu);
    expectWithinUlps(shader.u, twin.u, 16, "state after one pass");
    EXPECT_EQ(channelsApart(shader.rgba, twin.rgba, 1), 0);
}
}  // namespace

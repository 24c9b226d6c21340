// ofApp::update over the show's time line, with stand-in shaders that count passes (V gains 1
// per pass, U gains the pass's dt): which phase runs, how many passes of which step, when the
// phase table's values take effect, and what the soft-body windows leave untouched. The clock
// is virtual and stands at 0, so a show time t is set exactly by showStart = -t, and every
// frame lasts one tick (two where a test runs it at 30 frames per second).
#include "fields/fields_probe.h"
#include "field_probes.h"
#include "gl_test.h"
#include "ofApp.h"
#include "ofClock.h"
#include "ofDataPath.h"
#include "phase_table.h"
#include "show_random.h"
#include "fields/field_bindings.h"
#include "softbody/show_bodies.h"
#include "test_data.h"
#include <gtest/gtest.h>
#include <memory>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {
constexpr int greet17 = 17;

class AppUpdate : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        ofClockUseVirtualTime(1.0 / ticksPerSecond);
        ofSetDataPathRoot(countingData);
        startApp();
    }
    // A fresh show, its soft bodies as built, set up with a white and a black picture.
    void startApp() {
        app.reset();
        app = std::make_unique<ofApp>(readBodyMesh(showMeshFile));
        app->requestFieldPath(FieldPathRequest::Gpu);  // the counting shaders run only there
        app->setup();
        app->pictures[0].texture = solidPicture(4, 255);
        app->pictures[greet17].texture = solidPicture(4, 0);
    }
    void TearDown() override {
        ofClockUseRealTime();
        ofSetDataPathRoot("");
        GlTest::TearDown();
    }

    void frameAt(float t) {
        app->state.showStart = -t;
        app->update();
        ASSERT_EQ(app->state.showTime, t);
    }

    // The buffers the next pass reads.
    const ofBufferObject& buffer(int i) const { return FieldsProbe::shaders(app->fields)->buffers[i]; }
    const ofBufferObject& newestU() const { return buffer(fieldPairAt(FieldsProbe::pingPong(app->fields)).readU); }
    const ofBufferObject& newestV() const { return buffer(fieldPairAt(FieldsProbe::pingPong(app->fields)).readV); }

    float rdUniform(const char* name) const {
        const GLuint program = FieldsProbe::shaders(app->fields)->reactionDiffusionShader.getProgram();
        float value = 0;
        glGetUniformfv(program, glGetUniformLocation(program, name), &value);
        return value;
    }

    std::unique_ptr<ofApp> app;
};

struct UpdateStep {
    float time;
    int rdPasses;     // reaction-diffusion passes this frame
    int lifePasses;   // smooth-life passes this frame
    float uGain;      // what the passes add to U; < 0: the smooth-life reseed, not checked
    float timeStep;   // after the frame
    int stepsPerFrame;
    bool softSceneActive;
};

// From a start of 0.3 and 1: the first frame past a bound of the first phase still runs
// with the values before it; from 131.5 s the table applies before the passes.
const UpdateStep showSteps[] = {
    {10, 1, 0, 0.3f, 0.3f, 1, 0},
    {45, 1, 0, 0.3f, 0.3f, 1, 0},
    {45.01f, 1, 0, 0.3f, 1.4f, 15, 0},
    {46, 15, 0, 21, 1.4f, 15, 0},
    {46.01f, 15, 0, 21, 1.0f, 4, 0},
    {47, 4, 0, 4, 1.0f, 4, 0},
    {47.01f, 4, 0, 4, 1.4f, 15, 0},
    {48, 15, 0, 21, 1.4f, 15, 0},
    {48.01f, 15, 0, 21, 1.0f, 5, 0},
    {109.99f, 5, 0, 5, 1.0f, 5, 0},
    {110, 0, 1, -1, 1.0f, 5, 0},  // one pass whatever stepsPerFrame says
    {131.49f, 0, 1, 0.0125f, 1.0f, 5, 0},  // half a tick at 0.025 with a silent spectrum
    {131.5f, 13, 0, 13 * 1.35f, 1.35f, 13, 0},
    {185, 13, 0, 13 * 1.35f, 1.35f, 13, 0},
    {185.01f, 10, 0, 12, 1.2f, 10, 0},
    {242.5f, 4, 0, 4, 1.0f, 4, 0},
    {250, 0, 0, 0, 0.001f, 4, 1},
    {268, 2, 0, 2, 1.0f, 2, 0},
    {271, 2, 0, 2, 1.0f, 2, 0},
    {272, 0, 0, 0, 0.001f, 2, 1},
    {275, 2, 0, 2, 1.0f, 2, 0},
};

TEST_F(AppUpdate, PhasesPassesAndSpeedsAlongTheShow) {
    for (const UpdateStep& step : showSteps) {
        SCOPED_TRACE(step.time);
        const int indexBefore = FieldsProbe::pingPong(app->fields);
        const float uBefore = cellOf(newestU(), 0, 0);
        const float vBefore = cellOf(newestV(), 0, 0);
        const float vPair[2] = {cellOf(buffer(1), 0, 0), cellOf(buffer(3), 0, 0)};

        frameAt(step.time);

        const int passes = step.rdPasses + step.lifePasses;
        EXPECT_EQ(FieldsProbe::pingPong(app->fields), (indexBefore + passes) % 2);
        if (step.lifePasses == 0) {
            EXPECT_EQ(cellOf(newestV(), 0, 0), vBefore + step.rdPasses);
        } else {
            EXPECT_EQ(cellOf(buffer(1), 0, 0), vPair[0]);
            EXPECT_EQ(cellOf(buffer(3), 0, 0), vPair[1]);
        }
        if (step.uGain >= 0) {
            EXPECT_NEAR(cellOf(newestU(), 0, 0), uBefore + step.uGain, 1e-4f);
        }
        EXPECT_FLOAT_EQ(app->state.timeStep, step.timeStep);
        EXPECT_EQ(app->state.stepsPerFrame, step.stepsPerFrame);
        EXPECT_EQ(app->state.softSceneActive, step.softSceneActive);
        EXPECT_EQ(app->state.frameStep, 1.0f);
    }
}

// A soft-body frame steps the bodies and nothing of the fields: no pass, no imprint picture,
// no uniform. The generator is seeded with 1001 on the first soft-body frame only.
TEST_F(AppUpdate, SoftBodyWindowsLeaveTheFieldsAloneAndSeedOnce) {
    frameAt(242.4f);  // greet17's window
    const GLuint greeting = app->pictures[greet17].texture.getTextureId();
    ASSERT_EQ(textureOnImageUnit(7), greeting);
    ASSERT_EQ(rdUniform("dt"), 1.0f);  // the last pass's
    const float u = cellOf(newestU(), 0, 0), v = cellOf(newestV(), 0, 0);
    const int index = FieldsProbe::pingPong(app->fields);

    app->softBodyRandom.seed(7);  // the first soft-body frame seeds it whatever it held
    frameAt(250);
    EXPECT_EQ(FieldsProbe::pingPong(app->fields), index);
    EXPECT_EQ(cellOf(newestU(), 0, 0), u);
    EXPECT_EQ(cellOf(newestV(), 0, 0), v);
    EXPECT_EQ(textureOnImageUnit(7), greeting);  // the schedule would bind white at 250 s
    EXPECT_EQ(rdUniform("dt"), 1.0f);  // an upload would have set 0.001
    EXPECT_TRUE(app->state.softRandomSeeded);
    // The first soft-body frame ran at 426320 and then drew the next pressures from 1001.
    EXPECT_NEAR(app->softBodyA.pressure, 412.98f, 0.01f);
    EXPECT_NEAR(app->softBodyB.pressure, 2388.15f, 0.01f);

    frameAt(270);  // the field between the windows
    frameAt(272);  // the second window: no second seeding
    EXPECT_TRUE(app->state.softSceneActive);
    EXPECT_EQ(app->softBodyRandom.next(), 11824);  // the fifth draw after seeding with 1001
}

// The reseed fills both buffers of the U pair, so the first smooth-life pass reads the seed
// whichever of them the shared index points at: on a fresh show, 0, or 1 after one pass.
TEST_F(AppUpdate, SmoothLifeStartsFromItsSeedAtEitherPingPongIndex) {
    const int centre = cellIndex(640, 360);
    for (int startIndex : {0, 1}) {
        SCOPED_TRACE(startIndex);
        startApp();
        if (startIndex == 1) frameAt(10);  // one reaction-diffusion pass
        ASSERT_EQ(FieldsProbe::pingPong(app->fields), startIndex);
        ASSERT_FALSE(FieldsProbe::smoothLifeSeeded(app->fields));
        frameAt(110);
        ASSERT_TRUE(FieldsProbe::smoothLifeSeeded(app->fields));
        const float seed = FieldsProbe::lifeSeed(app->fields)[centre];
        ASSERT_GT(seed, 0.5f);  // inside the seed's disc, unlike either old U buffer
        const ofBufferObject& written = newestU();
        const ofBufferObject& read = buffer(fieldPairAt(FieldsProbe::pingPong(app->fields)).writeU);
        EXPECT_NEAR(cellOf(written, 640, 360), seed + 0.0125f, 1e-6f);
        EXPECT_EQ(cellOf(read, 640, 360), seed);
    }
}
// What of a soft body changes as it steps, to compare two runs bit for bit.
struct BodyState {
    std::vector<CSoftVertex> vertices;
    float pressure;
};
BodyState stateOf(const CSoftObject& body) { return {body.vertices, body.pressure}; }
bool sameBits(const BodyState& a, const BodyState& b) {
    if (a.vertices.size() != b.vertices.size()) return false;
    for (size_t i = 0; i < a.vertices.size(); ++i) {
        const CSoftVertex &x = a.vertices[i], &y = b.vertices[i];
        const CVector pairs[][2] = {{x.position, y.position}, {x.velocity, y.velocity}};
        for (const auto& p : pairs)
            if (std::memcmp(&p[0], &p[1], sizeof(CVector)) != 0) return false;
    }
    return std::memcmp(&a.pressure, &b.pressure, sizeof(float)) == 0;
}

// The soft bodies step once per tick of show time, so a run at 30 frames per second (two steps
// a frame) reaches the very state a run at 60 reaches at the same show time. The frames of
// both runs fall on the same ticks, the window opening in the first tick of a 30 fps frame.
TEST_F(AppUpdate, SoftBodiesFollowTheShowClockAtAnyFrameRate) {
    const BodyState builtA = stateOf(app->softBodyA);
    const double beforeWindow = softSceneStart - 1.0 / 120;
    auto runTo = [&](int fps, int lastTick) {
        startApp();
        ofClockUseVirtualTime(1.0 / fps);
        const int ticksPerFrame = ticksPerSecond / fps;
        for (int tick = 0; tick <= lastTick; tick += ticksPerFrame)
            frameAt(static_cast<float>(beforeWindow + tick / double(ticksPerSecond)));
        return std::make_pair(stateOf(app->softBodyA), stateOf(app->softBodyB));
    };
    for (int lastTick : {2, 30}) {
        SCOPED_TRACE(lastTick);
        const auto at60 = runTo(ticksPerSecond, lastTick);
        const float phaseAt60 = app->state.pressurePhase;
        const auto at30 = runTo(30, lastTick);
        EXPECT_EQ(app->state.frameStep, 2.0f);
        EXPECT_TRUE(sameBits(at60.first, at30.first));
        EXPECT_TRUE(sameBits(at60.second, at30.second));
        EXPECT_EQ(app->state.pressurePhase, phaseAt60);
        EXPECT_FALSE(sameBits(at30.first, builtA));  // they did move
    }
}
}  // namespace

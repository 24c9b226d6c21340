// The fields on the software renderer: the ping-pong of the buffers across passes, the
// split of a frame into passes, the one-time smooth-life reseed, the imprint picture on
// unit 7, and what the real shaders read and write. A full-size pass is slow on the software
// renderer, so each test runs only a few.
#include "fields/fields_probe.h"
#include "field_probes.h"
#include "fields/smooth_life_seed.h"
#include "gl_test.h"
#include "ofApp.h"
#include "fields/field_bindings.h"
#include "ofDataPath.h"
#include "show_random.h"
#include "softbody/show_bodies.h"
#include "test_data.h"
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

namespace {
// Data roots: the show's own shaders, stand-ins that count passes, shaders that fail.
const std::string brokenData = std::string(SHOW_TEST_FIXTURES) + "/fields/broken/";

class Fields : public GlTest {
protected:
    // The start-up steps of both fields with the shaders found under `dataRoot`.
    void start(const std::string& dataRoot) {
        ofSetDataPathRoot(dataRoot);
        app = startFields(FieldPath::Gpu);  // these tests hold the compute path
    }
    void TearDown() override {
        ofSetDataPathRoot("");
        GlTest::TearDown();
    }
    // The imprint schedule at `t` with the pictures of `show`, and the fields' clock there.
    void imprintAt(float t) {
        app->showTime = t;
        show.state.showTime = t;
        show.imprintSchedule();
    }
    std::unique_ptr<FieldRig> app;
    ofApp show{readBodyMesh(showMeshFile)};  // not set up: only its picture table and imprint schedule
};

TEST_F(Fields, StartUpSeedsOnePairAndZeroesTheOther) {
    start(showData);
    EXPECT_TRUE(app->shaders().reactionDiffusionShader.isLoaded());
    EXPECT_EQ(app->fields.texture.getInternalFormat(), GL_RGBA8);
    EXPECT_EQ(textureOnImageUnit(4), app->fields.texture.getTextureId());
    EXPECT_EQ(textureOnImageUnit(5), FieldsProbe::spareTexture(app->fields).getTextureId());
    EXPECT_FLOAT_EQ(cellOf(app->buffer(0), 0, 0), FieldsProbe::seedU(app->fields)[0]);
    EXPECT_FLOAT_EQ(cellOf(app->buffer(1), 640, 343), FieldsProbe::seedV(app->fields)[cellIndex(640, 343)]);
    EXPECT_EQ(cellOf(app->buffer(2), 640, 343), 0.f);
    EXPECT_EQ(cellOf(app->buffer(3), 640, 343), 0.f);
    EXPECT_FLOAT_EQ(FieldsProbe::constants(app->fields).kill, 0.0646f);
}

// U gains dt and V counts the passes: after each frame the newest state must be the one the
// next pass reads, whichever buffer of the pair holds it.
TEST_F(Fields, PassesPingPongAndSplitTheFrame) {
    start(countingData);
    const float u0 = FieldsProbe::seedU(app->fields)[0];
    const float v0 = FieldsProbe::seedV(app->fields)[0];
    // The newest state is the one the next pass reads.
    auto newestU = [&] { return &app->buffer(fieldPairAt(FieldsProbe::pingPong(app->fields)).readU); };
    auto newestV = [&] { return &app->buffer(fieldPairAt(FieldsProbe::pingPong(app->fields)).readV); };

    // frameStep 2.5 at a timeStep of 0.4: passes of 0.4, 0.4 and 0.2; three is odd.
    app->timeStep = 0.4f;
    app->frameStep = 2.5f;
    app->stepReactionDiffusion();
    EXPECT_EQ(FieldsProbe::pingPong(app->fields), 1);
    EXPECT_NEAR(cellOf(*newestU(), 0, 0), u0 + 1.0f, 1e-5f);
    EXPECT_FLOAT_EQ(cellOf(*newestV(), 0, 0), v0 + 3);

    // Two repetitions of one pass each read on from there.
    app->stepsPerFrame = 2;
    app->frameStep = 1;
    app->stepReactionDiffusion();
    EXPECT_EQ(FieldsProbe::pingPong(app->fields), 1);
    EXPECT_NEAR(cellOf(*newestU(), 0, 0), u0 + 1.8f, 1e-5f);
    EXPECT_FLOAT_EQ(cellOf(*newestV(), 0, 0), v0 + 5);

    // No repetitions: nothing runs and the index stays.
    for (int none : {0, -2}) {
        app->stepsPerFrame = none;
        app->stepReactionDiffusion();
        EXPECT_EQ(FieldsProbe::pingPong(app->fields), 1);
        EXPECT_FLOAT_EQ(cellOf(*newestV(), 0, 0), v0 + 5);
    }

    // A frame of ten ticks runs four passes, not ten.
    app->stepsPerFrame = 1;
    app->frameStep = 10;
    app->stepReactionDiffusion();
    EXPECT_FLOAT_EQ(cellOf(*newestV(), 0, 0), v0 + 9);
}

TEST_F(Fields, SmoothLifeReseedsTheUPairOnceAndLeavesVAlone) {
    start(countingData);
    const std::vector<float> vBefore = contents(app->buffer(1));

    // frameStep 3 with a silent spectrum: d = 0.025, passes of 0.025 and 0.0125.
    app->frameStep = 3;
    app->stepSmoothLife();
    EXPECT_TRUE(FieldsProbe::smoothLifeSeeded(app->fields));
    EXPECT_EQ(FieldsProbe::pingPong(app->fields), 0);
    auto expected = std::make_unique<float[]>(fieldCells);
    ShowRandom random(1000);
    fillSmoothLifeSeed(random, expected.get());
    const int centre = cellIndex(640, 360), rim = cellIndex(856, 360), outside = cellIndex(857, 360);
    const std::vector<float> newest = contents(app->buffer(0));
    const std::vector<float> older = contents(app->buffer(2));
    for (int i : {centre, rim, outside}) {
        EXPECT_NEAR(newest[i], expected[i] + 0.0375f, 1e-5f) << i;
        EXPECT_NEAR(older[i], expected[i] + 0.025f, 1e-5f) << i;
    }
    EXPECT_EQ(contents(app->buffer(1)), vBefore);

    // The next frame steps on without reseeding: one pass of d / 2.
    app->frameStep = 1;
    app->stepSmoothLife();
    EXPECT_EQ(FieldsProbe::pingPong(app->fields), 1);
    EXPECT_NEAR(cellOf(app->buffer(2), 640, 360), expected[centre] + 0.05f, 1e-5f);
}

TEST_F(Fields, ImprintScheduleBindsOnlyImageFormatPictures) {
    start(countingData);
    show.pictures[0].texture = solidPicture(4, 255);
    show.pictures[10].texture = solidPicture(4, 0);   // greet10, RGBA
    show.pictures[22].texture = solidPicture(3, 0);   // greet22h, RGB: GL refuses it
    show.pictures[ShowPicture::Logo].texture = solidPicture(4, 0);
    const GLuint white = show.pictures[0].texture.getTextureId();
    const struct {
        float time;
        GLuint bound;
    } cases[] = {
        {224.9144f, show.pictures[10].texture.getTextureId()},
        {200.f, white},  // greet22h window, refused
        {299.f, white},
        {280.f, show.pictures[ShowPicture::Logo].texture.getTextureId()},
        {100.f, white},
    };
    for (const auto& c : cases) {
        imprintAt(c.time);
        EXPECT_EQ(textureOnImageUnit(7), c.bound) << "at " << c.time;
    }
}

// One pass of "data/GS.cs": reads the seeded buffers, writes the zeroed ones and every
// pixel of unit 4; a white imprint leaves the field exactly as no imprint at all.
TEST_F(Fields, ReactionDiffusionPassReadsTheSeedAndWritesTheOtherPairAndUnit4) {
    start(showData);
    show.pictures[0].texture = solidPicture(4, 255);
    imprintAt(10);
    app->uploadUniforms();
    app->stepReactionDiffusion();
    EXPECT_EQ(FieldsProbe::pingPong(app->fields), 1);
    EXPECT_FLOAT_EQ(cellOf(app->buffer(0), 0, 0), FieldsProbe::seedU(app->fields)[0]);
    const std::vector<float> u = contents(app->buffer(2));
    const std::vector<float> v = contents(app->buffer(3));
    // Far from the spot the field barely moves; in it, V is still about a quarter.
    EXPECT_NEAR(u[cellIndex(100, 100)], FieldsProbe::seedU(app->fields)[cellIndex(100, 100)], 0.02f);
    EXPECT_NEAR(v[cellIndex(100, 100)], FieldsProbe::seedV(app->fields)[cellIndex(100, 100)], 0.02f);
    EXPECT_NEAR(v[cellIndex(640, 343)], 0.25f, 0.05f);
    EXPECT_GT(u[cellIndex(640, 343)], 0.f);

    const std::vector<unsigned char> rgba = pixels(app->fields.texture);
    for (size_t i = 3; i < rgba.size(); i += 4) ASSERT_EQ(rgba[i], 255) << "pixel " << i / 4;
    const size_t spot = 4 * cellIndex(640, 343), background = 4 * cellIndex(100, 100);
    EXPECT_GT(rgba[spot] + rgba[spot + 1] + rgba[spot + 2], rgba[background] + rgba[background + 1] + rgba[background + 2]);

    // The same pass again from the seed, on fields started again, with nothing on unit 7 gives
    // the same field.
    app = startFields(FieldPath::Gpu);
    app->showTime = 10;
    app->uploadUniforms();
    glBindImageTexture(7, 0, 0, GL_FALSE, 0, GL_READ_WRITE, GL_RGBA8);
    app->stepReactionDiffusion();
    EXPECT_EQ(contents(app->buffer(2)), u);
    EXPECT_EQ(contents(app->buffer(3)), v);
}

TEST_F(Fields, InkOnUnit7PullsTheFieldTowardsTheLetters) {
    start(showData);
    std::vector<unsigned char> rgba(static_cast<size_t>(fieldCells) * 4, 255);
    for (int y = 100; y < 140; ++y)
        for (int x = 100; x < 140; ++x)
            for (int c = 0; c < 3; ++c) rgba[4 * cellIndex(x, y) + c] = 0;
    show.pictures[10].texture.loadData(rgba.data(), fieldWidth, fieldHeight, 4);
    imprintAt(224.9144f);  // greet10's window
    app->uploadUniforms();
    app->timeStep = 1.2f;
    app->stepReactionDiffusion();
    const std::vector<float> v = contents(app->buffer(3));
    EXPECT_GT(v[cellIndex(120, 120)], v[cellIndex(200, 120)] + 0.01f);
    EXPECT_NEAR(v[cellIndex(200, 120)], FieldsProbe::seedV(app->fields)[cellIndex(200, 120)], 0.02f);
}

TEST_F(Fields, BrokenShaderChangesNothing) {
    start(brokenData);
    ASSERT_FALSE(app->shaders().reactionDiffusionShader.isLoaded());
    ASSERT_FALSE(app->shaders().smoothLifeShader.isLoaded());
    const std::vector<unsigned char> before = pixels(app->fields.texture);
    app->uploadUniforms();
    app->stepReactionDiffusion();
    EXPECT_EQ(FieldsProbe::pingPong(app->fields), 1);  // the pass ran, drawing nothing
    EXPECT_EQ(cellOf(app->buffer(2), 640, 343), 0.f);
    EXPECT_EQ(cellOf(app->buffer(3), 640, 343), 0.f);
    EXPECT_FLOAT_EQ(cellOf(app->buffer(1), 640, 343), FieldsProbe::seedV(app->fields)[cellIndex(640, 343)]);
    app->stepSmoothLife();
    EXPECT_EQ(cellOf(app->buffer(3), 640, 343), 0.f);
    EXPECT_EQ(pixels(app->fields.texture), before);
}

TEST_F(Fields, SmoothLifePassKeepsTheStateInRangeAndOutsideTheDiscEmpty) {
    start(showData);
    ASSERT_TRUE(app->shaders().smoothLifeShader.isLoaded());
    app->showTime = 110;
    app->uploadUniforms();
    app->stepSmoothLife();
    const std::vector<float> s = contents(app->buffer(2));
    for (float value : s) ASSERT_TRUE(value >= 0.f && value <= 1.f) << value;
    EXPECT_EQ(s[cellIndex(0, 0)], 0.f);
    EXPECT_EQ(s[cellIndex(1000, 360)], 0.f);
    EXPECT_GT(s[cellIndex(640, 360)], 0.5f);  // the blob's core
    const std::vector<unsigned char> rgba = pixels(app->fields.texture);
    for (size_t i = 3; i < rgba.size(); i += 4) ASSERT_EQ(rgba[i], 255) << "pixel " << i / 4;
}
}  // namespace

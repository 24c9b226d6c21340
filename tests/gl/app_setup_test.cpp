// ofApp::setup with the show's own data folder: the generator seeded with 1000 right before
// the reaction-diffusion seed, the floppy picture on image unit 6, and every picture in the
// place that the compositor, the imprint schedule and the scene take it from.
#include "field_probes.h"
#include "gl_test_window.h"
#include "ofApp.h"
#include "ofDataPath.h"
#include "ofImage.h"
#include "show_random.h"
#include "show_state.h"
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {
const std::string showData = std::string(SHOW_SOURCE_DIR) + "/";

// One start-up for the whole suite: it loads the track and every picture.
class AppSetup : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        openTestWindow();
        resetShowState();
        ofSetDataPathRoot(showData);
        glBindImageTexture(6, 0, 0, GL_FALSE, 0, GL_READ_WRITE, GL_RGBA8);
        showSrand(7);  // setup must not rely on the generator's state
        app = new ofApp;
        app->setup();
    }
    static void TearDownTestSuite() {
        delete app;
        app = nullptr;
        resetShowState();
        ofSetDataPathRoot("");
    }
    void TearDown() override { EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)); }
    static ofApp* app;
};
ofApp* AppSetup::app = nullptr;

std::vector<unsigned char> pictureFile(const char* path) {
    ofImage picture;
    EXPECT_TRUE(picture.load(path)) << path;
    return pixels(picture.getTexture());
}

TEST_F(AppSetup, SeedsTheFieldFromSrand1000) {
    // The first four draws after srand(1000): 3304, 8221, 26849, 14038; column 0 first.
    EXPECT_FLOAT_EQ(app->seedU[cellIndex(0, 0)], 1 + 0.02f * (3304 / 32767.f));
    EXPECT_FLOAT_EQ(app->seedV[cellIndex(0, 0)], 0.02f * (8221 / 32767.f));
    EXPECT_FLOAT_EQ(app->seedU[cellIndex(0, 1)], 1 + 0.02f * (26849 / 32767.f));
    EXPECT_FLOAT_EQ(app->seedV[cellIndex(0, 1)], 0.02f * (14038 / 32767.f));
    EXPECT_FLOAT_EQ(cellOf(app->fieldBuffers[0], 0, 1), app->seedU[cellIndex(0, 1)]);
}

TEST_F(AppSetup, FloppyStaysOnImageUnit6AndTheWindowSizeIsRead) {
    ASSERT_TRUE(app->floppyTexture.isAllocated());
    EXPECT_EQ(textureOnImageUnit(6), app->floppyTexture.getTextureId());
    EXPECT_TRUE(pixels(app->floppyTexture) == pictureFile("data/floppy720.png"));
    EXPECT_EQ(app->screenWidth, 64);  // the test window's size
    EXPECT_EQ(app->screenHeight, 64);
}

// A swapped pair would show the wrong greeting in the show: each place must hold the
// picture of its own path, and the pictures must all differ for that to mean anything.
TEST_F(AppSetup, EveryPictureInItsPlace) {
    const struct {
        const ofTexture& texture;
        const char* path;
    } places[] = {
        {app->imprintTextures[0], "data/white.png"},     {app->imprintTextures[1], "data/greet1.png"},
        {app->imprintTextures[2], "data/greet2.png"},    {app->imprintTextures[3], "data/greet3.png"},
        {app->imprintTextures[4], "data/greet4.png"},    {app->imprintTextures[5], "data/greet5.png"},
        {app->imprintTextures[6], "data/greet6.png"},    {app->imprintTextures[7], "data/greet7.png"},
        {app->imprintTextures[8], "data/greet8.png"},    {app->imprintTextures[9], "data/greet9.png"},
        {app->imprintTextures[10], "data/greet10.png"},  {app->imprintTextures[11], "data/greet11b.png"},
        {app->imprintTextures[12], "data/greet12.png"},  {app->imprintTextures[13], "data/greet13.png"},
        {app->imprintTextures[14], "data/greet14.png"},  {app->imprintTextures[15], "data/greet15.png"},
        {app->imprintTextures[16], "data/greet16.png"},  {app->imprintTextures[17], "data/greet17.png"},
        {app->imprintTextures[18], "data/greet18.png"},  {app->imprintTextures[19], "data/greet19b.png"},
        {app->imprintTextures[20], "data/greet20.png"},  {app->imprintTextures[21], "data/greet21.png"},
        {app->imprintTextures[22], "data/greet22h.png"}, {app->logoTexture, "data/1.png"},
        {app->introSlideLeftTexture, "data/21.png"},     {app->introSlideRightTexture, "data/22.png"},
        {app->titleTexture, "data/44n.png"},             {app->closingSlideTexture, "data/lewo.png"},
    };
    std::set<std::vector<unsigned char>> distinct;
    for (const auto& place : places) {
        const std::vector<unsigned char> expected = pictureFile(place.path);
        ASSERT_FALSE(expected.empty()) << place.path;
        EXPECT_TRUE(pixels(place.texture) == expected) << place.path;
        distinct.insert(expected);
    }
    EXPECT_EQ(distinct.size(), std::size(places));
}
}  // namespace

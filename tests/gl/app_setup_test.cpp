// ofApp::setup with the show's own data folder: the generator seeded with 1000 right before
// the reaction-diffusion seed, the floppy picture on image unit 6, and every picture in the
// place that the compositor, the imprint schedule and the scene take it from.
#include "fields/fields_probe.h"
#include "field_probes.h"
#include "gl_test.h"
#include "fields/cpu_fields.h"
#include "ofApp.h"
#include "ofDataPath.h"
#include "ofImage.h"
#include "softbody/show_bodies.h"
#include "test_data.h"
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace {

// One start-up for the whole suite: it loads the track and every picture.
class AppSetup : public GlTest {
protected:
    static void SetUpTestSuite() {
        openTestWindow();
        ofSetDataPathRoot(showData);
        glBindImageTexture(6, 0, 0, GL_FALSE, 0, GL_READ_WRITE, GL_RGBA8);
        app = new ofApp(readBodyMesh(showMeshFile));
        app->setup();
    }
    static void TearDownTestSuite() {
        delete app;
        app = nullptr;
        ofSetDataPathRoot("");
    }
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
    EXPECT_FLOAT_EQ(FieldsProbe::seedU(app->fields)[cellIndex(0, 0)], 1 + 0.02f * (3304 / 32767.f));
    EXPECT_FLOAT_EQ(FieldsProbe::seedV(app->fields)[cellIndex(0, 0)], 0.02f * (8221 / 32767.f));
    EXPECT_FLOAT_EQ(FieldsProbe::seedU(app->fields)[cellIndex(0, 1)], 1 + 0.02f * (26849 / 32767.f));
    EXPECT_FLOAT_EQ(FieldsProbe::seedV(app->fields)[cellIndex(0, 1)], 0.02f * (14038 / 32767.f));
    const ShaderFields* shaders = FieldsProbe::shaders(app->fields);
    const float seeded = shaders ? cellOf(shaders->buffers[0], 0, 1)
                                 : FieldsProbe::processor(app->fields)->grid(0)[cellIndex(0, 1)];
    EXPECT_FLOAT_EQ(seeded, FieldsProbe::seedU(app->fields)[cellIndex(0, 1)]);
}

TEST_F(AppSetup, FloppyStaysOnImageUnit6AndTheWindowSizeIsRead) {
    ASSERT_TRUE(app->pictures[ShowPicture::Floppy].texture.isAllocated());
    EXPECT_EQ(textureOnImageUnit(6), app->pictures[ShowPicture::Floppy].texture.getTextureId());
    EXPECT_TRUE(pixels(app->pictures[ShowPicture::Floppy].texture) == pictureFile("data/floppy720.png"));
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
        {app->pictures[0].texture, "data/white.png"},     {app->pictures[1].texture, "data/greet1.png"},
        {app->pictures[2].texture, "data/greet2.png"},    {app->pictures[3].texture, "data/greet3.png"},
        {app->pictures[4].texture, "data/greet4.png"},    {app->pictures[5].texture, "data/greet5.png"},
        {app->pictures[6].texture, "data/greet6.png"},    {app->pictures[7].texture, "data/greet7.png"},
        {app->pictures[8].texture, "data/greet8.png"},    {app->pictures[9].texture, "data/greet9.png"},
        {app->pictures[10].texture, "data/greet10.png"},  {app->pictures[11].texture, "data/greet11b.png"},
        {app->pictures[12].texture, "data/greet12.png"},  {app->pictures[13].texture, "data/greet13.png"},
        {app->pictures[14].texture, "data/greet14.png"},  {app->pictures[15].texture, "data/greet15.png"},
        {app->pictures[16].texture, "data/greet16.png"},  {app->pictures[17].texture, "data/greet17.png"},
        {app->pictures[18].texture, "data/greet18.png"},  {app->pictures[19].texture, "data/greet19b.png"},
        {app->pictures[20].texture, "data/greet20.png"},  {app->pictures[21].texture, "data/greet21.png"},
        {app->pictures[22].texture, "data/greet22h.png"}, {app->pictures[ShowPicture::Logo].texture, "data/1.png"},
        {app->pictures[ShowPicture::IntroSlideLeft].texture, "data/21.png"},     {app->pictures[ShowPicture::IntroSlideRight].texture, "data/22.png"},
        {app->pictures[ShowPicture::Title].texture, "data/44n.png"},             {app->pictures[ShowPicture::ClosingSlide].texture, "data/lewo.png"},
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

// The parts draw the pictures of the table.
TEST_F(AppSetup, ThePartsDrawTheTablesPictures) {
    const struct {
        const ofTexture& part;
        ShowPicture picture;
    } uses[] = {
        {app->compositor.introSlideLeft, ShowPicture::IntroSlideLeft},
        {app->compositor.introSlideRight, ShowPicture::IntroSlideRight},
        {app->compositor.title, ShowPicture::Title},
        {app->scene.closingSlide, ShowPicture::ClosingSlide},
    };
    for (const auto& use : uses) {
        ASSERT_TRUE(use.part.isAllocated());
        EXPECT_EQ(use.part.getTextureId(), app->pictures[use.picture].texture.getTextureId());
    }
}
}  // namespace

// What the processor path sees of image units 6 and 7: the picture GL holds there after the
// imprint schedule, refusals included, as ink per cell.
#include "fields/fields_probe.h"
#include "fields/cpu_fields.h"
#include "fields/cpu_fields_gl.h"
#include "gl_test.h"
#include "ofApp.h"
#include "softbody/show_bodies.h"
#include "fields/field_grid.h"
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {
// A white picture of `channels` with a black square from (100, 100) to (139, 139).
ofTexture squarePicture(int channels) {
    std::vector<unsigned char> values(static_cast<size_t>(fieldCells) * channels, 255);
    for (int y = 100; y < 140; ++y)
        for (int x = 100; x < 140; ++x)
            for (int c = 0; c < 3; ++c) values[(static_cast<size_t>(y) * fieldWidth + x) * channels + c] = 0;
    ofTexture texture;
    texture.loadData(values.data(), fieldWidth, fieldHeight, channels);
    return texture;
}

using CpuFieldPictures = GlTest;

TEST_F(CpuFieldPictures, SeeWhatTheImageUnitsHoldAfterTheSchedule) {
    auto app = std::make_unique<ofApp>(readBodyMesh(showMeshFile));
    app->fields.setup(FieldPath::Cpu);
    ASSERT_TRUE(FieldsProbe::processor(app->fields));
    CpuFields& fields = *FieldsProbe::processor(app->fields);
    glBindImageTexture(6, 0, 0, GL_FALSE, 0, GL_READ_WRITE, GL_RGBA8);

    std::vector<unsigned char> white(static_cast<size_t>(fieldCells) * 4, 255);
    app->pictures[0].texture.loadData(white.data(), fieldWidth, fieldHeight, 4);
    app->pictures[10].texture = squarePicture(4);  // greet10
    app->pictures[22].texture = squarePicture(3);  // greet22h, three channels: refused
    const GLuint whiteName = app->pictures[0].texture.getTextureId();
    const GLuint squareName = app->pictures[10].texture.getTextureId();
    const struct {
        float time;
        GLuint source;
        float inkInSquare;
    } cases[] = {
        {100, whiteName, 0},
        {224.9144f, squareName, 1},  // greet10's window
        {200, whiteName, 0},         // greet22h's window: white stays
        {224.9144f, squareName, 1},
    };
    for (const auto& c : cases) {
        app->state.showTime = c.time;
        app->imprintSchedule();
        readBoundPictures(fields);
        EXPECT_EQ(fields.imprint.source, c.source) << "at " << c.time;
        EXPECT_EQ(fields.imprint.ink[120 * fieldWidth + 120], c.inkInSquare) << "at " << c.time;
        EXPECT_EQ(fields.imprint.ink[120 * fieldWidth + 200], 0.f) << "at " << c.time;
        EXPECT_EQ(fields.imprint.rowInked[120], c.inkInSquare > 0) << "at " << c.time;
        EXPECT_EQ(fields.imprint.rowInked[99], 0) << "at " << c.time;
        EXPECT_EQ(fields.floppy.source, 0u);  // nothing on unit 6: no ink
        EXPECT_EQ(fields.floppy.rowInked[120], 0);
    }

    // The floppy picture on unit 6 is read once it is bound.
    app->pictures[10].texture.bindAsImage(6, GL_READ_WRITE);
    readBoundPictures(fields);
    EXPECT_EQ(fields.floppy.source, squareName);
    EXPECT_EQ(fields.floppy.ink[139 * fieldWidth + 139], 1.f);
    glBindImageTexture(6, 0, 0, GL_FALSE, 0, GL_READ_WRITE, GL_RGBA8);
    glBindImageTexture(7, 0, 0, GL_FALSE, 0, GL_READ_WRITE, GL_RGBA8);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}
}  // namespace

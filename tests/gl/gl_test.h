// The base of the GL tests' fixtures: the program's one hidden window open before each test
// (gl_test_window.h), and no GL error left behind after it. A fixture that sets up more calls
// GlTest::SetUp() first; one that tears down more calls GlTest::TearDown() last.
#pragma once
#include "gl_test_window.h"
#include <epoxy/gl.h>
#include <gtest/gtest.h>

class GlTest : public ::testing::Test {
protected:
    void SetUp() override { openTestWindow(); }
    void TearDown() override { EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR)); }
};

template <class Param>
class GlTestWithParam : public GlTest, public ::testing::WithParamInterface<Param> {};

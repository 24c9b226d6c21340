// Textures, buffers, shaders and images on the software renderer: sharing, GL's refusals
// turned into no-ops, and compute writes visible to the next pass.
#include "gl_test.h"
#include "internal/ofGLProgram.h"
#include "ofBufferObject.h"
#include "ofDataPath.h"
#include "ofImage.h"
#include "ofLog.h"
#include "ofShader.h"
#include "ofTexture.h"
#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
using ToolkitResources = GlTest;

// GL leaves the variable untouched when a query fails, so -1 stands for a unit it could not report
// on. No texture id equals it, and a failed query therefore fails the comparison instead of
// passing by chance.
GLint imageBindingName(GLuint unit) {
    GLint name = -1;
    glGetIntegeri_v(GL_IMAGE_BINDING_NAME, unit, &name);
    return name;
}

// This is the format the unit was bound with, which GL keeps apart from the texture's own. It
// shows what bindAsImage passed on, not just which texture it chose.
GLint imageBindingFormat(GLuint unit) {
    GLint format = -1;
    glGetIntegeri_v(GL_IMAGE_BINDING_FORMAT, unit, &format);
    return format;
}

// Reads by buffer name, so the storage bindings a test has set up stay as they are. The size has
// to be a multiple of 4 bytes: 16 bytes give 4 floats, and the read covers buffer.size() bytes
// whatever the division drops.
std::vector<float> bufferContents(const ofBufferObject& buffer) {
    std::vector<float> values(buffer.size() / sizeof(float));
    glGetNamedBufferSubData(buffer.getId(), 0, buffer.size(), values.data());
    return values;
}

}  // namespace

TEST_F(ToolkitResources, CopiesShareOneTextureThatLivesUntilTheLastHandle) {
    ofTexture original;
    original.allocate(8, 4, GL_RGBA8);
    ofTexture copy = original;
    // Taken while both handles still hold the texture. A cleared handle has no id left to give,
    // and the checks below ask GL about this very name.
    const GLuint id = original.getTextureId();
    EXPECT_EQ(copy.getTextureId(), id);
    EXPECT_EQ(copy.getInternalFormat(), GL_RGBA8);
    EXPECT_EQ(copy.getWidth(), 8.f);

    // The handle that allocated goes first, which shows that the texture belongs to no handle in
    // particular. glIsTexture turns false only once the GL object is deleted, so it dates the
    // deletion to the second clear().
    original.clear();
    EXPECT_FALSE(original.isAllocated());
    EXPECT_TRUE(glIsTexture(id));
    copy.clear();
    EXPECT_FALSE(glIsTexture(id));
}

TEST_F(ToolkitResources, ReallocatingGivesANewTextureAndLeavesCopiesTheOld) {
    ofTexture texture;
    texture.allocate(4, 4, GL_RGBA8);
    // The copy keeps the old texture alive through the second allocate. Without it GL could hand
    // the freed name out again, and comparing the two ids would prove nothing.
    const ofTexture copy = texture;
    texture.allocate(2, 2, GL_R32F);
    EXPECT_NE(texture.getTextureId(), copy.getTextureId());
    EXPECT_EQ(copy.getWidth(), 4.f);
    EXPECT_EQ(texture.getInternalFormat(), GL_R32F);
}

TEST_F(ToolkitResources, EmptyTextureReportsRgb8AndNoSize) {
    ofTexture empty, zeroSized;
    // One side of zero is enough to count as empty: 0 x 4 has to report a width of 0 and no id,
    // just like a texture that was never allocated.
    zeroSized.allocate(0, 4, GL_RGBA8);
    for (const ofTexture* texture : {&empty, &zeroSized}) {
        EXPECT_FALSE(texture->isAllocated());
        EXPECT_EQ(texture->getInternalFormat(), GL_RGB8);
        EXPECT_EQ(texture->getWidth(), 0.f);
        EXPECT_EQ(texture->getTextureId(), 0u);
        texture->draw(0, 0, 4, 4);  // draws nothing, raises nothing
    }
}

TEST_F(ToolkitResources, ImageBindingUsesTheTexturesOwnFormat) {
    ofTexture rgba, single;
    rgba.allocate(4, 4, GL_RGBA8);
    single.allocate(4, 4, GL_R32F);
    // Two formats on two units, both queried only after the second bind. A format fixed in the
    // code would fail one pair, and a bind that touched the wrong unit would show in the other.
    rgba.bindAsImage(3, GL_READ_WRITE);
    single.bindAsImage(2, GL_READ_WRITE);
    EXPECT_EQ(imageBindingName(3), static_cast<GLint>(rgba.getTextureId()));
    EXPECT_EQ(imageBindingFormat(3), GL_RGBA8);
    EXPECT_EQ(imageBindingName(2), static_cast<GLint>(single.getTextureId()));
    EXPECT_EQ(imageBindingFormat(2), GL_R32F);
}

TEST_F(ToolkitResources, ImageBindingsGlWouldRefuseLeaveTheUnitAsItWas) {
    ofTexture bound;
    bound.allocate(4, 4, GL_RGBA8);
    // The unit starts with a known binding, so a refused call that cleared it would be noticed as
    // much as one that replaced it.
    bound.bindAsImage(7, GL_READ_WRITE);

    ofTexture empty, rgb;
    const unsigned char pixels[3 * 4] = {};
    // Three channels of 2 x 2 pixels, 12 bytes. GL_RGB8 is not among the formats GL accepts for
    // image units; the assert below makes sure the refusal is tried with that format and no other.
    rgb.loadData(pixels, 2, 2, 3);
    ASSERT_EQ(rgb.getInternalFormat(), GL_RGB8);
    empty.bindAsImage(7, GL_READ_WRITE);
    rgb.bindAsImage(7, GL_READ_WRITE);
    bound.bindAsImage(9999, GL_READ_WRITE);  // beyond the units GL offers
    EXPECT_EQ(imageBindingName(7), static_cast<GLint>(bound.getTextureId()));
    EXPECT_EQ(imageBindingFormat(7), GL_RGBA8);
}

TEST_F(ToolkitResources, AllocateReplacesSizeAndContents) {
    ofBufferObject buffer;
    const float first[4] = {1, 2, 3, 4};
    const float second[2] = {7, 8};
    buffer.allocate(sizeof first, first, GL_DYNAMIC_DRAW);
    // Read before the second allocate to show that new storage goes under the same name, unlike
    // ofTexture, where allocating again gives a new one.
    const GLuint id = buffer.getId();
    buffer.allocate(sizeof second, second, GL_DYNAMIC_DRAW);
    EXPECT_EQ(buffer.getId(), id);
    EXPECT_EQ(buffer.size(), sizeof second);
    // GL is asked as well, because size() alone could be right while the storage still had the old
    // 16 bytes instead of 8.
    GLint64 glSize = 0;
    glGetNamedBufferParameteri64v(id, GL_BUFFER_SIZE, &glSize);
    EXPECT_EQ(glSize, static_cast<GLint64>(sizeof second));
    EXPECT_EQ(bufferContents(buffer), (std::vector<float>{7, 8}));
}

TEST_F(ToolkitResources, ComputePassWritesAreSeenByTheNextPass) {
    // The source comes through the data root, as the show's shaders do.
    ofSetDataPathRoot(SHOW_TEST_FIXTURES "/toolkit/");
    ofShader shader;
    const bool loaded = shader.setupShaderFromFile(GL_COMPUTE_SHADER, "doubling.cs");
    // Set before the asserts, since a failing ASSERT leaves the test at once and the fixture
    // folder would then still be the root for the tests that follow.
    ofSetDataPathRoot("");
    ASSERT_TRUE(loaded);
    ASSERT_TRUE(shader.linkProgram());
    ASSERT_TRUE(shader.linkProgram());  // linking again is harmless
    const float seed[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    ofBufferObject a, b;
    a.allocate(sizeof seed, seed, GL_DYNAMIC_DRAW);
    // With no data given the contents of b are undefined. That does no harm here: the first pass
    // fills b before the second reads it.
    b.allocate(sizeof seed, nullptr, GL_DYNAMIC_DRAW);

    shader.begin();
    shader.setUniform1f("factor", 2);
    a.bindBase(GL_SHADER_STORAGE_BUFFER, 0);
    b.bindBase(GL_SHADER_STORAGE_BUFFER, 1);
    shader.dispatchCompute(2, 1, 1);
    b.bindBase(GL_SHADER_STORAGE_BUFFER, 0);  // ping-pong: the next pass reads what this wrote
    a.bindBase(GL_SHADER_STORAGE_BUFFER, 1);
    shader.dispatchCompute(2, 1, 1);
    shader.end();

    // The first pass doubles a into b (1 becomes 2, 8 becomes 16), the second doubles b back into
    // a (4 and 32). Only a second pass that saw the first one's writes gives four times the seed;
    // factor is set once and stays with the program between dispatches.
    EXPECT_EQ(bufferContents(a), (std::vector<float>{4, 8, 12, 16, 20, 24, 28, 32}));
}

TEST_F(ToolkitResources, ProgramBuilderReportsEachFailureWithTheDriversLog) {
    const char* vertex = "#version 330 core\nlayout(location = 0) in vec3 p;\n"
                         "void main() { gl_Position = vec4(p, 1.0); }\n";
    const char* fragment = "#version 330 core\nout vec4 c;\nvoid main() { c = vec4(1.0); }\n";
    const char* broken = "#version 330 core\nthis is not glsl\n";
    // Compiles, but the function it calls is nowhere.
    const char* unlinkable = "#version 330 core\nout vec4 c;\nvec4 f();\nvoid main() { c = f(); }\n";
    struct Case {
        const char* name;
        const char *vertex, *fragment;
        const char* report;  // the start of the log line, nullptr for none
    } cases[] = {
        {"both stages good", vertex, fragment, nullptr},
        {"vertex stage broken", broken, fragment, "tester: compile failed: "},
        {"fragment stage broken", vertex, broken, "tester: compile failed: "},
        {"stages do not link", vertex, unlinkable, "tester: link failed: "},
    };
    // Set rather than assumed, because other tests in this file switch the log to silent.
    ofSetLogLevel(OF_LOG_NOTICE);
    for (const Case& c : cases) {
        // The capture covers the build alone and ends before the checks. GoogleTest allows one
        // stderr capture at a time, so one left open would abort the next round of the loop.
        testing::internal::CaptureStderr();
        const GLuint program = ofBuildProgram(c.vertex, c.fragment, "tester");
        const std::string log = testing::internal::GetCapturedStderr();
        if (!c.report) {
            GLint linked = GL_FALSE;
            glGetProgramiv(program, GL_LINK_STATUS, &linked);
            EXPECT_EQ(linked, GL_TRUE) << c.name;
            // A good program must also be a quiet one: a mere warning on standard error fails this
            // case.
            EXPECT_EQ(log, "") << c.name;
            glDeleteProgram(program);
            continue;
        }
        EXPECT_EQ(program, 0u) << c.name;
        // rfind from position 0 can match only at the very start, so this is a "starts with" test.
        // Any other outcome gives npos, not 0.
        EXPECT_EQ(log.rfind(c.report, 0), 0u) << c.name << ": " << log;
        // The driver's own words follow on the same report.
        EXPECT_GT(log.size(), std::strlen(c.report) + 1) << c.name;
    }
}

TEST_F(ToolkitResources, UnlinkedShaderBindsNothingAndChangesNothing) {
    ofShader missing, broken, unlinkable;
    EXPECT_FALSE(missing.setupShaderFromFile(GL_COMPUTE_SHADER, "/nonexistent/shader.cs"));
    EXPECT_FALSE(missing.linkProgram());
    EXPECT_FALSE(broken.setupShaderFromSource(GL_COMPUTE_SHADER, "#version 430\nthis is not glsl"));
    EXPECT_FALSE(broken.linkProgram());
    // Compiles, but the function it calls is nowhere.
    EXPECT_TRUE(unlinkable.setupShaderFromSource(
        GL_COMPUTE_SHADER, "#version 430\nlayout(local_size_x = 1) in;\nvoid f();\nvoid main() { f(); }\n"));
    // Setup succeeded for this one, as a missing function is found only at link time. The return
    // value of setup alone therefore does not say that a shader can be used.
    EXPECT_FALSE(unlinkable.linkProgram());

    const float seed[4] = {1, 2, 3, 4};
    ofBufferObject a, b;
    a.allocate(sizeof seed, seed, GL_DYNAMIC_DRAW);
    b.allocate(sizeof seed, seed, GL_DYNAMIC_DRAW);
    // Both buffers are bound as for a real pass, so a dispatch that ran after all would have
    // storage within reach.
    a.bindBase(GL_SHADER_STORAGE_BUFFER, 0);
    b.bindBase(GL_SHADER_STORAGE_BUFFER, 1);
    for (ofShader* shader : {&missing, &broken, &unlinkable}) {
        EXPECT_FALSE(shader->isLoaded());
        shader->begin();
        // Starts at -1 so that a failed query is not mistaken for 0, which is GL's answer when no
        // program is in use.
        GLint program = -1;
        glGetIntegerv(GL_CURRENT_PROGRAM, &program);
        EXPECT_EQ(program, 0);
        shader->setUniform1i("NX", 1280);
        shader->setUniform1f("dt", 1);
        shader->dispatchCompute(1, 1, 1);
        shader->end();
    }
    EXPECT_EQ(bufferContents(b), (std::vector<float>{1, 2, 3, 4}));
}

// A source file that cannot make a program says which file and why in one line, the driver's
// first line where the driver gave the reason, however silent the log.
TEST_F(ToolkitResources, ShaderFileThatCannotBeUsedSaysWhichAndWhy) {
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / "shader-file-test";
    // Succeeds when the folder is already there, so leftovers of an interrupted run do not matter:
    // the sources are written anew, and missing.cs is never written at all.
    fs::create_directories(folder);
    const struct {
        const char* file;
        const char* source;  // null: no file
        const char* reasonStart;
    } cases[] = {
        {"missing.cs", nullptr, "No such file or directory"},
        {"empty.cs", "", "the file is empty"},
        {"broken.cs", "#version 430\nthis does not compile\n", "it does not compile: "},
        {"unlinkable.cs", "#version 430\nlayout(local_size_x = 1) in;\nvoid f();\nvoid main() { f(); }\n",
         "it does not link: "},
    };
    // Silent on purpose: the report must reach standard error even so.
    ofSetLogLevel(OF_LOG_SILENT);
    for (const auto& c : cases) {
        const std::string path = (folder / c.file).string();
        // The unnamed stream closes at the end of the statement, which puts the text on disk
        // before the shader reads it. A null source skips the write and leaves no file, while ""
        // creates an empty one; the two have different reasons.
        if (c.source) std::ofstream(path, std::ios::binary) << c.source;
        ofShader shader;
        testing::internal::CaptureStderr();
        // Linking follows only a successful setup. Of these cases unlinkable.cs is the one
        // expected to get that far, so its report comes from linkProgram and the others' from
        // setup.
        if (shader.setupShaderFromFile(GL_COMPUTE_SHADER, path)) shader.linkProgram();
        const std::string report = testing::internal::GetCapturedStderr();
        EXPECT_FALSE(shader.isLoaded()) << c.file;
        const std::string start = "ofShader: cannot use \"" + path + "\": " + c.reasonStart;
        const std::string end = "; the shader stays unlinked\n";
        EXPECT_EQ(report.rfind(start, 0), 0u) << report;
        // An assert, because the subtraction in the next check would wrap around for a report
        // shorter than the ending, and substr would throw.
        ASSERT_GE(report.size(), start.size() + end.size()) << report;
        EXPECT_EQ(report.substr(report.size() - end.size()), end) << report;
        // The first line break found must be the last character, which rules out a second line
        // from a driver log of several lines.
        EXPECT_EQ(report.find('\n'), report.size() - 1) << "one line: " << report;
        if (std::string(c.reasonStart).find("it does not") == 0) {  // the driver's words follow
            // Beyond the fixed start and end, at least five more characters have to come from the
            // driver.
            EXPECT_GT(report.size(), start.size() + end.size() + 4) << report;
        }
    }
    ofSetLogLevel(OF_LOG_NOTICE);
    fs::remove_all(folder);
}

// One file and what both ways of loading must make of it. Cases that fail fill in format and size
// too, with GL_RGB8 and 0 x 0, which is what an image without a texture reports; the same checks
// then serve either outcome.
struct PictureCase {
    const char* file;
    bool loads;
    GLint format;
    int width, height;
    const char* reason;  // on standard error when it does not load; "%d" the renderer's largest side
};

class PictureLoading : public ToolkitResources, public ::testing::WithParamInterface<PictureCase> {};

// One line, whatever the log level, from either way of loading.
std::string reportFor(const PictureCase& c, const std::string& path) {
    if (c.loads) return "";
    const int side = ofGetLargestTextureSide();
    char reason[200];
    // The side is passed twice for the reason that has two "%d"; printf ignores arguments a format
    // does not use. With a largest side of 16384 that reason ends in "16384x16384". A reason may
    // hold no other conversion.
    std::snprintf(reason, sizeof reason, c.reason, side, side);
    return "ofImage: cannot use \"" + path + "\": " + reason + "; the image stays empty\n";
}

TEST_P(PictureLoading, KeepsTheFilesChannelsOrStaysEmptyAndSaysWhy) {
    const PictureCase& c = GetParam();
    const std::string path = std::string(SHOW_TEST_FIXTURES "/toolkit/") + c.file;
    auto expectLoaded = [&c](const ofImage& image) {
        EXPECT_EQ(image.isAllocated(), c.loads);
        EXPECT_EQ(image.getTexture().getInternalFormat(), c.format);
        EXPECT_EQ(image.getWidth(), c.width);
        EXPECT_EQ(image.getHeight(), c.height);
    };
    ofSetLogLevel(OF_LOG_SILENT);
    ofImage image;
    testing::internal::CaptureStderr();
    EXPECT_EQ(image.load(path), c.loads);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), reportFor(c, path));
    expectLoaded(image);

    // Decoded on a worker, the image keeps what it held until finishLoad, then ends the same.
    ofImage inTwoSteps;
    // Starts from a real picture, so that "keeps what it held" can be told from "is empty" when
    // the new file fails to load.
    ASSERT_TRUE(inTwoSteps.load(SHOW_TEST_FIXTURES "/toolkit/rgba_2x2.png"));
    testing::internal::CaptureStderr();
    // The capture spans both calls, as the check is on what they print together: one line for a
    // failure, wherever it comes up, and not the same line twice.
    inTwoSteps.beginLoad(path);
    EXPECT_EQ(inTwoSteps.getWidth(), 2);
    EXPECT_EQ(inTwoSteps.finishLoad(), c.loads);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), reportFor(c, path));
    expectLoaded(inTwoSteps);
    ofSetLogLevel(OF_LOG_NOTICE);
}

INSTANTIATE_TEST_SUITE_P(
    Pictures, PictureLoading,
    ::testing::Values(PictureCase{"rgb_3x2.png", true, GL_RGB8, 3, 2, ""},
                      PictureCase{"rgba_2x2.png", true, GL_RGBA8, 2, 2, ""},
                      PictureCase{"grey_2x1.png", true, GL_RGB8, 2, 1, ""},
                      PictureCase{"truncated.png", false, GL_RGB8, 0, 0,
                                  "it is cut short: chunk IHDR at byte 8 holds 13 bytes, 10 are left"},
                      PictureCase{"doubling.cs", false, GL_RGB8, 0, 0,
                                  "not a PNG picture (its first bytes are not PNG's signature)"},
                      PictureCase{"missing.png", false, GL_RGB8, 0, 0, "No such file or directory"},
                      // Valid, but wider than any texture the renderer makes (llvmpipe's: 16384).
                      PictureCase{"white_20000x20.png", false, GL_RGB8, 0, 0,
                                  "20000x20 is larger than the renderer's largest texture, %dx%d"}),
    [](const ::testing::TestParamInfo<PictureCase>& info) {
        // GoogleTest takes only letters, digits and underscores in these names, so "rgb_3x2.png"
        // becomes "rgb_3x2_png". Names must stay distinct after the change. The cast is needed
        // because isalnum is undefined for negative char values.
        std::string name = info.param.file;
        for (char& c : name)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return name;
    });

TEST_F(ToolkitResources, FailedLoadEmptiesAnImageThatHeldAPicture) {
    ofImage image;
    ASSERT_TRUE(image.load(SHOW_TEST_FIXTURES "/toolkit/rgba_2x2.png"));
    EXPECT_FALSE(image.load(SHOW_TEST_FIXTURES "/toolkit/missing.png"));
    // The old picture must not survive a failed load, or a caller would go on drawing it as if it
    // were the new one.
    EXPECT_FALSE(image.isAllocated());
}

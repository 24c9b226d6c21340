// The mesh programs in the GLSL ES 3.00 form the page compiles (toolkit/web/ofWebShaderSource.h),
// checked by the desktop driver's own GLSL ES compiler. Mesa knows no WebGL extension, so the
// form checked is the one without clip distances: the fragment stage discards what the plane cuts.
#include "gl_test.h"
#include "internal/ofLightingShaders.h"
#include "ofFbo.h"
#include "web/ofWebShaderSource.h"
#include <epoxy/gl.h>
#include <glm/glm.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <algorithm>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {
// The id is the caller's to delete. It is set even when a stage or the link failed, so success is
// judged by an empty log.
struct BuiltProgram {
    GLuint id = 0;
    std::string log;  // the compiler's and the linker's words, empty when they had none
};

std::string infoLog(GLuint object, bool program) {
    GLint size = 0;
    (program ? glGetProgramiv : glGetShaderiv)(object, GL_INFO_LOG_LENGTH, &size);
    // GL's length counts the closing null. A length of 0 still gets one byte, so the call below
    // has somewhere to write its null.
    std::string log(size > 0 ? size : 1, '\0');
    (program ? glGetProgramInfoLog : glGetShaderInfoLog)(object, static_cast<GLsizei>(log.size()), nullptr, log.data());
    // Going through c_str() cuts the text at the first null. Returned as it is, an empty log would
    // be a string of one null character and would not equal "".
    return log.c_str();
}

BuiltProgram build(const std::string& vertex, const std::string& fragment) {
    BuiltProgram built;
    built.id = glCreateProgram();
    const std::string* sources[2] = {&vertex, &fragment};
    const GLenum types[2] = {GL_VERTEX_SHADER, GL_FRAGMENT_SHADER};
    for (int i = 0; i < 2; ++i) {
        const GLuint stage = glCreateShader(types[i]);
        const char* text = sources[i]->c_str();
        glShaderSource(stage, 1, &text, nullptr);
        glCompileShader(stage);
        // A failed compile does not stop the loop, so a single log gathers the words of both
        // stages and then those of the link.
        built.log += infoLog(stage, false);
        glAttachShader(built.id, stage);
        // An attached shader is only marked here and goes when its program is deleted, so callers
        // have just the program to clean up.
        glDeleteShader(stage);
    }
    glLinkProgram(built.id);
    GLint linked = GL_FALSE;
    glGetProgramiv(built.id, GL_LINK_STATUS, &linked);
    // The linker's words are taken only on failure; the compilers' are taken either way, so their
    // warnings fail the tests that expect an empty log.
    if (!linked) built.log += "link failed: " + infoLog(built.id, true);
    return built;
}

// The page's form of a desktop program, without clip distances.
BuiltProgram buildAsPageDoes(const std::string& vertex, const std::string& fragment) {
    // The fragment stage is first fitted to the desktop text of its vertex stage, then converted
    // like it. The three calls get the same false, so that both stages agree on having no clip
    // distances.
    return build(ofWebShaderSource(vertex.c_str(), false),
                 ofWebShaderSource(ofWebFragmentStageAfter(vertex.c_str(), fragment.c_str(), false).c_str(), false));
}

// Each light kind alone and all four together, as uniforms and as flat varyings.
std::vector<std::vector<ofLitLight>> pageLightSets() {
    const ofLitLight point{false, false}, spot{true, false}, shadowedPoint{false, true}, shadowedSpot{true, true};
    // The first set is empty: a lit program without any light has to compile too.
    return {{}, {point}, {spot}, {shadowedPoint}, {shadowedSpot}, {shadowedPoint, shadowedSpot, point, spot}};
}

using WebShaderSource = GlTest;

TEST_F(WebShaderSource, EveryMeshProgramCompilesAndLinksAsGlslEs) {
    struct Case {
        // Held as strings of their own, because the lit sources below go out of scope before the
        // programs are built.
        std::string name, vertex, fragment;
    };
    std::vector<Case> cases = {{"plain", ofMeshVertexSource(), ofPlainFragmentSource},
                               {"depth", ofDepthVertexSource, ofDepthFragmentSource}};
    for (const std::vector<ofLitLight>& lights : pageLightSets())
        for (const int varyings : {0, 128}) {
            // Six light sets with two varying counts give twelve lit programs, fourteen cases with
            // the plain and depth ones.
            const ofLitProgramSource lit = ofLitProgramSourceFor(lights.data(), static_cast<int>(lights.size()), varyings);
            cases.push_back({"lit, " + std::to_string(lights.size()) + " lights, " + std::to_string(varyings) +
                                 " varying components",
                             lit.vertex, lit.fragment});
        }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const BuiltProgram program = buildAsPageDoes(c.vertex, c.fragment);
        EXPECT_EQ(program.log, "");
        glDeleteProgram(program.id);
    }
}

// A square over the whole target in the plain program, cut by `plane` (x, y in -1..1).
class WebClipPlane : public GlTest {
protected:
    void SetUp() override {
        GlTest::SetUp();
        target.allocate(size, size, GL_RGBA8);
        // Two triangles at z 0. The matrices are identities when drawing, so these corners are
        // clip coordinates already, and a plane can be read directly against the target's -1..1.
        const glm::vec3 square[6] = {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, -1, 0}, {1, 1, 0}, {-1, 1, 0}};
        glCreateBuffers(1, &buffer);
        glNamedBufferData(buffer, sizeof square, square, GL_STATIC_DRAW);
        glCreateVertexArrays(1, &vao);
        glVertexArrayVertexBuffer(vao, 0, buffer, 0, sizeof(glm::vec3));
        glVertexArrayAttribFormat(vao, 0, 3, GL_FLOAT, GL_FALSE, 0);
        glVertexArrayAttribBinding(vao, 0, 0);
        glEnableVertexArrayAttrib(vao, 0);
    }
    void TearDown() override {
        glDeleteVertexArrays(1, &vao);
        glDeleteBuffers(1, &buffer);
        GlTest::TearDown();
    }

    // The target's pixels after the square is drawn white over black with `program`.
    std::vector<unsigned char> drawCut(GLuint program, const glm::vec4& plane) {
        // The target stays bound until the pixels are read, since glReadPixels takes them from the
        // current frame buffer.
        target.begin();
        glViewport(0, 0, size, size);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        glUseProgram(program);
        const glm::mat4 identity(1.f);
        const glm::mat3 normalIdentity(1.f);
        // A name the linker dropped has location -1, which glUniform ignores, so the same calls
        // serve both the page's program and the desktop's. A misspelt name would be ignored just
        // as quietly.
        glUniformMatrix4fv(glGetUniformLocation(program, "model"), 1, GL_FALSE, glm::value_ptr(identity));
        glUniformMatrix3fv(glGetUniformLocation(program, "normalMatrix"), 1, GL_FALSE, glm::value_ptr(normalIdentity));
        glUniformMatrix4fv(glGetUniformLocation(program, "viewProjection"), 1, GL_FALSE, glm::value_ptr(identity));
        glUniform4fv(glGetUniformLocation(program, "clipPlane"), 1, glm::value_ptr(plane));
        glUniform4f(glGetUniformLocation(program, "globalColor"), 1, 1, 1, 1);
        // Attribute 1 has no array in this vertex array, so the shader gets this constant for all
        // six vertices. It is state of the context, not of the vertex array, and is therefore set
        // before each draw.
        glVertexAttrib3f(1, 0, 0, 0);
        glBindVertexArray(vao);
        glDrawArrays(GL_TRIANGLES, 0, 6);
        glBindVertexArray(0);
        glUseProgram(0);
        std::vector<unsigned char> pixels(size * size * 4);
        glReadPixels(0, 0, size, size, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
        target.end();
        return pixels;
    }

    static constexpr int size = 32;
    ofFbo target;
    GLuint buffer = 0, vao = 0;
};

int whitePixels(const std::vector<unsigned char>& rgba) {
    int white = 0;
    // Looking at red alone is enough because drawCut leaves only black and white.
    for (size_t i = 0; i < rgba.size(); i += 4) white += rgba[i] == 255;
    return white;
}

int differingPixels(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    int differing = 0;
    // Both pictures must have the same size. The end is written as &a[i] + 4 because a[i + 4]
    // would index past the vector at the last pixel.
    for (size_t i = 0; i < a.size(); i += 4) differing += !std::equal(&a[i], &a[i] + 4, &b[i]);
    return differing;
}

TEST_F(WebClipPlane, TheFragmentStageCutsWhereTheDesktopClipDistanceDoes) {
    const BuiltProgram page = buildAsPageDoes(ofMeshVertexSource(), ofPlainFragmentSource);
    const BuiltProgram desktop = build(ofMeshVertexSource(), ofPlainFragmentSource);
    ASSERT_EQ(page.log, "");
    ASSERT_EQ(desktop.log, "");
    struct Case {
        const char* name;
        glm::vec4 plane;
        int white;  // of the target's 32 x 32 pixels
    };
    // A point is kept where plane.x * x + plane.y * y + plane.w is not negative. {0, 1, 0, -0.5}
    // keeps y from 0.5 up: 8 of 32 rows, 256 pixels. None of these edges runs through a pixel
    // centre, so rounding cannot tip a pixel either way.
    const Case cases[] = {
        {"keeps everything", {0, 0, 0, 1}, size * size},
        {"keeps the right half", {1, 0, 0, 0}, size * size / 2},
        {"keeps the top quarter", {0, 1, 0, -0.5f}, size * size / 4},
        {"slanted", {1, 0.5f, 0, 0.25f}, -1},  // some, as many as the desktop's cut keeps
        {"keeps nothing", {0, 0, 0, -1}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        glEnable(GL_CLIP_DISTANCE0);
        const std::vector<unsigned char> clipped = drawCut(desktop.id, c.plane);
        // Clip distances count only while enabled. Switched off before the page's program draws,
        // they leave its cut to the discard alone.
        glDisable(GL_CLIP_DISTANCE0);
        const std::vector<unsigned char> discarded = drawCut(page.id, c.plane);
        if (c.white >= 0) {
            EXPECT_EQ(whitePixels(clipped), c.white);
        } else {
            // Guards the comparison below: two pictures both empty or both full would also agree,
            // without showing a cut.
            EXPECT_GT(whitePixels(clipped), 0);
            EXPECT_LT(whitePixels(clipped), size * size);
        }
        EXPECT_EQ(differingPixels(discarded, clipped), 0);
    }
    glDeleteProgram(page.id);
    glDeleteProgram(desktop.id);
}
}  // namespace

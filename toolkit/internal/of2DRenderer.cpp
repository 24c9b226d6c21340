// The 2D programs and their vertex buffer. Built on first use in each GL context: tests open
// one window after another, and names from a closed context mean nothing in the next.
#include "of2DRenderer.h"
#include "ofDrawingState.h"
#include "ofGLProgram.h"
#include "ofGLContext.h"
#include <glm/gtc/type_ptr.hpp>

namespace {
const char* const vertexSource = R"(#version 330 core
layout(location = 0) in vec3 position;
layout(location = 1) in vec2 texcoord;
layout(location = 2) in vec4 color;
uniform mat4 modelViewProjection;
out vec2 vTexcoord;
out vec4 vColor;
void main() {
    vTexcoord = texcoord;
    vColor = color;
    gl_Position = modelViewProjection * vec4(position, 1.0);
}
)";

// Two variants of one fragment shader: the software renderer runs both sides of a branch,
// so plain colour must not pay for a texture fetch.
const char* const colourFragmentSource = R"(#version 330 core
in vec4 vColor;
uniform vec4 globalColor;
out vec4 fragColor;
void main() {
    fragColor = globalColor * vColor;
}
)";

const char* const textureFragmentSource = R"(#version 330 core
in vec2 vTexcoord;
in vec4 vColor;
uniform vec4 globalColor;
uniform sampler2DRect tex;
out vec4 fragColor;
void main() {
    fragColor = globalColor * vColor * texture(tex, vTexcoord);
}
)";

struct Program {
    GLuint id = 0;
    GLint mvpLocation = -1;
    GLint colorLocation = -1;
};

struct Renderer {
    ofGLContext context = nullptr;
    Program colour;
    Program textured;
    GLuint vao = 0;
    GLuint vbo = 0;
    int nextSlot = 0;
};

// The buffer holds several draws' worth of vertices; each draw writes the next slot, so a
// write seldom waits for an earlier draw that still reads the buffer.
constexpr int slotCount = 32;

Program link(const char* fragmentSource) {
    Program p;
    p.id = ofBuildProgram(vertexSource, fragmentSource, "of2DRenderer");
    if (!p.id) return p;
    p.mvpLocation = glGetUniformLocation(p.id, "modelViewProjection");
    p.colorLocation = glGetUniformLocation(p.id, "globalColor");
    return p;
}

void build(Renderer& r) {
    r.colour = link(colourFragmentSource);
    r.textured = link(textureFragmentSource);
    if (r.textured.id) glProgramUniform1i(r.textured.id, glGetUniformLocation(r.textured.id, "tex"), 0);

    glGenVertexArrays(1, &r.vao);
    glGenBuffers(1, &r.vbo);
    glBindVertexArray(r.vao);
    glBindBuffer(GL_ARRAY_BUFFER, r.vbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof(of2DVertex) * of2DMaxVertices * slotCount, nullptr, GL_STREAM_DRAW);
    const GLsizei stride = sizeof(of2DVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(of2DVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(of2DVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<void*>(offsetof(of2DVertex, r)));
    glBindVertexArray(0);
}

Renderer& renderer() {
    static Renderer r;
    ofGLContext current = ofGetCurrentGLContext();
    if (r.context != current) {
        r = Renderer{};
        r.context = current;
        build(r);
    }
    return r;
}
}  // namespace

void of2DDraw(GLenum mode, const of2DVertex* vertices, int count, GLuint rectangleTexture, const glm::vec4& color) {
    if (count <= 0 || count > of2DMaxVertices) return;
    Renderer& r = renderer();
    const ofViewState view = ofGetViewState();
    const glm::mat4 mvp = view.projection * view.view * view.model;

    const Program& program = rectangleTexture ? r.textured : r.colour;
    if (!program.id) return;  // did not build: reported when it was built
    GLint previousProgram = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &previousProgram);
    glUseProgram(program.id);
    glUniformMatrix4fv(program.mvpLocation, 1, GL_FALSE, glm::value_ptr(mvp));
    glUniform4f(program.colorLocation, color.r, color.g, color.b, color.a);
    if (rectangleTexture) {
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_RECTANGLE, rectangleTexture);
    }
    const int first = r.nextSlot * of2DMaxVertices;
    r.nextSlot = (r.nextSlot + 1) % slotCount;
    glBindBuffer(GL_ARRAY_BUFFER, r.vbo);
    glBufferSubData(GL_ARRAY_BUFFER, sizeof(of2DVertex) * first, sizeof(of2DVertex) * count, vertices);
    glBindVertexArray(r.vao);
    glDrawArrays(mode, first, count);
    glBindVertexArray(0);
    if (rectangleTexture) glBindTexture(GL_TEXTURE_RECTANGLE, 0);
    glUseProgram(previousProgram);
}

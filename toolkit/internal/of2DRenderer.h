// The layer's own small 2D program: draws coloured, optionally textured vertices under the
// current view state, tinted by a colour the caller gives. ofGraphics, ofTexture and ofFbo
// draw through it; programs use those instead. One vertex array and one buffer are made per GL context and reused,
// so a draw allocates nothing.
#pragma once
#include "ofGL.h"
#include <glm/glm.hpp>

struct of2DVertex {
    float x, y, z;
    float u, v;        // texel coordinates of a rectangle texture
    float r, g, b, a;  // multiplied with the current colour
};

// The most vertices one call takes.
constexpr int of2DMaxVertices = 130;

// Draws `count` vertices (at most of2DMaxVertices) as `mode`, each vertex's colour multiplied
// with `color` (0..1); `rectangleTexture` 0 draws colour only.
void of2DDraw(GLenum mode, const of2DVertex* vertices, int count, GLuint rectangleTexture, const glm::vec4& color);

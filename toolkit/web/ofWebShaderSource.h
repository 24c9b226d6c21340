// The layer's desktop GLSL (#version 330 core and later) as WebGL2 compiles it, GLSL ES 3.00.
// Pure text work, so that a desktop driver's GLSL ES compiler can check it too.
#pragma once
#include <string>

// One stage's source. `clipDistances`: the context has WEBGL_clip_cull_distance; without it a
// vertex stage's gl_ClipDistance[0] becomes an output of its own for the fragment stage.
std::string ofWebShaderSource(const char* desktopSource, bool clipDistances);
// The fragment stage of a program whose vertex stage is `vertexSource`, still desktop GLSL:
// without clip distances, where that stage writes one, it receives the distance and discards
// the fragments the plane cuts.
std::string ofWebFragmentStageAfter(const char* vertexSource, const char* fragmentSource, bool clipDistances);

// Where the fields are stepped: by the compute shaders in data/ on the GL renderer, or by their
// processor twins, which do the shipped shaders' arithmetic. The renderer decides, never the
// shader files' bytes: the twins pay off on a software rasteriser, where the shaders run many
// times slower than the processor can, and a graphics card gets the shaders.
// Use: chooseFieldPath(FieldPathRequest::Auto, currentRendererKind()).
#pragma once
#include "renderer_kind.h"
#include <string>

enum class FieldPath { Gpu, Cpu };
enum class FieldPathRequest { Auto, Gpu, Cpu };

// "auto", "gpu" or "cpu"; false (and `request` untouched) for any other name.
bool fieldPathRequestNamed(const std::string& name, FieldPathRequest& request);

// A forced path wins; Auto takes the processor on a software renderer.
FieldPath chooseFieldPath(FieldPathRequest request, RendererKind renderer);

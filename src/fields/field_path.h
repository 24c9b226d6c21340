// Where the fields are stepped: by the compute shaders in data/ on the GL renderer, or by their
// processor twins. The twins pay off on a software rasteriser, where the shaders run many times
// slower than the processor can; a graphics card, or a shader file edited on the spot
// (whose changes the twins do not know), always gets the shaders.
// Use: chooseFieldPath(FieldPathRequest::Auto, currentRendererKind(), fieldShadersAsBuilt()).
#pragma once
#include "renderer_kind.h"
#include <string>

enum class FieldPath { Gpu, Cpu };
enum class FieldPathRequest { Auto, Gpu, Cpu };

// "auto", "gpu" or "cpu"; false (and `request` untouched) for any other name.
bool fieldPathRequestNamed(const std::string& name, FieldPathRequest& request);

// A forced path wins; Auto takes the processor only on a software renderer with the shader
// files exactly as built.
FieldPath chooseFieldPath(FieldPathRequest request, RendererKind renderer, bool shadersAsBuilt);

// What kind of renderer the show runs on: a graphics card, or a software renderer that draws
// on the processor. Decided here, from one table of GL_RENDERER names; the choices that follow
// from it are one value, the show's render mode (render_mode.h).
// Use: if (rendererKindOf(glRendererName) == RendererKind::Software) ...
#pragma once
#include <string>

enum class RendererKind { GraphicsCard, Software };

// The kind of the renderer with this GL_RENDERER name, matched without regard to case.
RendererKind rendererKindOf(const std::string& glRenderer);
// The kind of the current GL context's renderer.
RendererKind currentRendererKind();

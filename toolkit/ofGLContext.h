// The current GL context, to tell whether GL names made earlier still belong to it: tests open
// one window after another, and a name from a closed context means nothing in the next.
#pragma once

using ofGLContext = void*;

// Null when no context is current.
ofGLContext ofGetCurrentGLContext();

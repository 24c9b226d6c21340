// The GL the layer and the show call. The desktop backend reaches the driver's OpenGL through
// libepoxy; the web backend has WebGL2 (OpenGL ES 3.0) and gives the OpenGL 4.5 calls the layer
// makes that WebGL2 lacks in their WebGL2 form (web/ofWebGL.h). The build picks the backend
// (toolkit/CMakeLists.txt).
#pragma once
#if OF_PLATFORM_WEB
#include "web/ofWebGL.h"
#else
#include <epoxy/gl.h>
#endif

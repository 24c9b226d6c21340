// GL error checking through the debug output of GL_KHR_debug. Enabled in debug builds
// (OF_GL_DEBUG defined) or when the environment sets OF_GL_DEBUG=1: the window then asks for a
// debug context, and any GL error ends the process with the driver's message, so a test that
// provokes one fails. The layer never issues a call that GL would refuse by design (an image
// binding in a non-image format, a dispatch without a linked program), so every error is a fault;
// only the compiler's complaints about a broken shader source are left to ofShader.
#pragma once

bool ofGLDebugRequested();
// Installs the callback on the current context; call once after the context is made.
void ofGLDebugInstall();

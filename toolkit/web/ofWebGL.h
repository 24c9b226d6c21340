// WebGL2 (OpenGL ES 3.0) under the OpenGL 4.5 calls the layer makes. Direct state access is
// given in its bind-to-edit form, rectangle textures are 2D textures (the layer's GLSL is turned
// into GLSL ES 3.00 where it is compiled: ofWebShaderSource.h), and what WebGL2 has no form of at
// all is named here so that the layer compiles: image units are a table of the layer's own, so
// the processor's fields still learn which pictures are bound; compute dispatches and polygon
// modes do nothing (the page runs the fields on the processor).
#pragma once
#include "ofWebShaderSource.h"
#include <GLES3/gl3.h>

#define GL_BGRA 0x80E1
#define GL_TEXTURE_RECTANGLE GL_TEXTURE_2D
#define GL_TEXTURE_BINDING_RECTANGLE GL_TEXTURE_BINDING_2D
#define GL_MAX_RECTANGLE_TEXTURE_SIZE GL_MAX_TEXTURE_SIZE
#define GL_TEXTURE_WIDTH 0x1000
#define GL_TEXTURE_HEIGHT 0x1001
#define GL_CLIP_DISTANCE0 0x3000
#define GL_POINT 0x1B00
#define GL_LINE 0x1B01
#define GL_FILL 0x1B02
#define GL_R16 0x822A
#define GL_RG16 0x822C
#define GL_RGBA16 0x805B
#define GL_R16_SNORM 0x8F98
#define GL_RG16_SNORM 0x8F99
#define GL_RGBA16_SNORM 0x8F9B
#define GL_READ_ONLY 0x88B8
#define GL_WRITE_ONLY 0x88B9
#define GL_READ_WRITE 0x88BA
#define GL_COMPUTE_SHADER 0x91B9
#define GL_SHADER_STORAGE_BUFFER 0x90D2
#define GL_IMAGE_BINDING_NAME 0x8F3A
#define GL_MAX_IMAGE_UNITS 0x8F38
#define GL_SHADER_STORAGE_BARRIER_BIT 0x00002000
#define GL_SHADER_IMAGE_ACCESS_BARRIER_BIT 0x00000020
#define GL_TEXTURE_FETCH_BARRIER_BIT 0x00000008
#define GL_FRAMEBUFFER_BARRIER_BIT 0x00000400
#define GL_TEXTURE_CUBE_MAP_SEAMLESS 0x884F

// The image-unit queries read the layer's table; every other query goes to WebGL2.
#define glGetIntegerv ofWebGetIntegerv
#define glGetIntegeri_v ofWebGetIntegeri_v
void ofWebGetIntegerv(GLenum name, GLint* value);
void ofWebGetIntegeri_v(GLenum name, GLuint index, GLint* value);
// The renderer's own name where the browser tells it (WEBGL_debug_renderer_info), not the
// masked "WebKit WebGL": the show tells a software renderer by it.
#define glGetString ofWebGetString
const GLubyte* ofWebGetString(GLenum name);
// Seamless cube maps are always on in WebGL2; clip distances need WEBGL_clip_cull_distance,
// and without it the mesh programs discard what the plane cuts (ofWebShaderSource.h).
#define glEnable ofWebEnable
#define glDisable ofWebDisable
void ofWebEnable(GLenum capability);
void ofWebDisable(GLenum capability);

void glCreateTextures(GLenum target, GLsizei n, GLuint* textures);
void glTextureParameteri(GLuint texture, GLenum name, GLint value);
void glTextureStorage2D(GLuint texture, GLsizei levels, GLenum internalFormat, GLsizei width, GLsizei height);
void glTextureSubImage2D(GLuint texture, GLint level, GLint x, GLint y, GLsizei width, GLsizei height, GLenum format,
                         GLenum type, const void* pixels);
void glGetTextureImage(GLuint texture, GLint level, GLenum format, GLenum type, GLsizei size, void* pixels);
void glGetTextureLevelParameteriv(GLuint texture, GLint level, GLenum name, GLint* value);
void glBindTextureUnit(GLuint unit, GLuint texture);
void glBindImageTexture(GLuint unit, GLuint texture, GLint level, GLboolean layered, GLint layer, GLenum access,
                        GLenum format);

void glCreateFramebuffers(GLsizei n, GLuint* framebuffers);
void glNamedFramebufferTexture(GLuint framebuffer, GLenum attachment, GLuint texture, GLint level);
void glNamedFramebufferTextureLayer(GLuint framebuffer, GLenum attachment, GLuint texture, GLint level, GLint layer);
void glNamedFramebufferRenderbuffer(GLuint framebuffer, GLenum attachment, GLenum target, GLuint renderbuffer);
void glNamedFramebufferReadBuffer(GLuint framebuffer, GLenum buffer);
void glNamedFramebufferDrawBuffer(GLuint framebuffer, GLenum buffer);
GLenum glCheckNamedFramebufferStatus(GLuint framebuffer, GLenum target);
void glClearNamedFramebufferfv(GLuint framebuffer, GLenum buffer, GLint drawBuffer, const GLfloat* value);
void glBlitNamedFramebuffer(GLuint read, GLuint draw, GLint sx0, GLint sy0, GLint sx1, GLint sy1, GLint dx0, GLint dy0,
                            GLint dx1, GLint dy1, GLbitfield mask, GLenum filter);
void glCreateRenderbuffers(GLsizei n, GLuint* renderbuffers);
void glNamedRenderbufferStorage(GLuint renderbuffer, GLenum internalFormat, GLsizei width, GLsizei height);
void glNamedRenderbufferStorageMultisample(GLuint renderbuffer, GLsizei samples, GLenum internalFormat, GLsizei width,
                                           GLsizei height);

void glCreateBuffers(GLsizei n, GLuint* buffers);
void glNamedBufferData(GLuint buffer, GLsizeiptr size, const void* data, GLenum usage);
void glNamedBufferSubData(GLuint buffer, GLintptr offset, GLsizeiptr size, const void* data);
void glCreateVertexArrays(GLsizei n, GLuint* arrays);
void glVertexArrayVertexBuffer(GLuint array, GLuint binding, GLuint buffer, GLintptr offset, GLsizei stride);
void glVertexArrayAttribFormat(GLuint array, GLuint attribute, GLint size, GLenum type, GLboolean normalized,
                               GLuint offset);
void glVertexArrayAttribBinding(GLuint array, GLuint attribute, GLuint binding);
void glVertexArrayElementBuffer(GLuint array, GLuint buffer);
void glEnableVertexArrayAttrib(GLuint array, GLuint attribute);
void glDisableVertexArrayAttrib(GLuint array, GLuint attribute);
void glCreateSamplers(GLsizei n, GLuint* samplers);
void glProgramUniform1i(GLuint program, GLint location, GLint value);
void glProgramUniform1f(GLuint program, GLint location, GLfloat value);

void glDispatchCompute(GLuint x, GLuint y, GLuint z);
void glMemoryBarrier(GLbitfield barriers);
void glPolygonMode(GLenum face, GLenum mode);

// Whether the current context has clip distances (WEBGL_clip_cull_distance), for the GLSL ES
// form of the layer's programs (ofWebShaderSource.h).
bool ofWebClipDistancesOffered();

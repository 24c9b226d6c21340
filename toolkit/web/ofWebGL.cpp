// The OpenGL 4.5 calls of web/ofWebGL.h in their WebGL2 form: each binds what it edits, calls
// the ES 3.0 function and puts the previous binding back.
#include "ofGL.h"
#undef glGetIntegerv
#undef glGetIntegeri_v
#undef glGetString
#undef glEnable
#undef glDisable
#include <emscripten/html5.h>
#include <map>

namespace {
// WebGL2 calls need a texture's target, which the 4.5 calls leave out, so it is remembered by
// texture name.
struct TextureRecord {
    GLenum target = GL_TEXTURE_2D;
    // Filled in by glTextureStorage2D; zero until then.
    GLsizei width = 0, height = 0;
};
// The 4.5 calls give an attribute's format and its buffer separately, while glVertexAttribPointer
// wants both at once. This half waits here until applyAttribute can join it to a BufferBinding.
struct AttributeFormat {
    GLint size = 4;
    GLenum type = GL_FLOAT;
    GLboolean normalized = GL_FALSE;
    GLuint offset = 0;
    GLuint binding = 0;
};
struct BufferBinding {
    // Zero means no buffer has been attached to this binding point yet.
    GLuint buffer = 0;
    GLintptr offset = 0;
    GLsizei stride = 0;
};
// Attributes are keyed by attribute index and bindings by binding point; several attributes may
// read from one binding point.
struct VertexArrayRecord {
    std::map<GLuint, AttributeFormat> attributes;
    std::map<GLuint, BufferBinding> bindings;
};
struct RenderbufferRecord {
    // Looking up with [] creates missing entries with their defaults. The references stay valid,
    // since inserting into a std::map moves no existing element.
    GLsizei samples = 0;
    GLenum internalFormat = 0;
    GLsizei width = 0, height = 0;
};
// A single-sampled frame buffer that a multisampled one is resolved into before the canvas.
struct ResolveBuffer {
    // Both are made by resolveBufferFor on first need and then reused.
    GLuint framebuffer = 0, renderbuffer = 0;
    RenderbufferRecord storage;
};
// The number of units reported for GL_MAX_IMAGE_UNITS and the length of imageBindings, so the two
// cannot disagree.
constexpr GLuint imageUnits = 8;

// What the layer must remember because WebGL2 calls either need it as an argument or cannot be
// asked for it. The create, storage and attach functions below write it; lookups, reads and blits
// use it.
struct Records {
    std::map<GLuint, TextureRecord> textures;
    std::map<GLuint, VertexArrayRecord> vertexArrays;
    std::map<GLuint, RenderbufferRecord> renderbuffers;
    std::map<GLuint, GLuint> colourRenderbuffers;  // of each frame buffer that has one
    GLuint imageBindings[imageUnits] = {};
    ResolveBuffer resolve;
};
Records& records() {
    static Records r;
    return r;
}

// What the current context offers beyond WebGL2, asked once per context (emscripten enables
// every extension but the debugging ones when it makes a context).
struct ContextOffers {
    // The context the answers belong to; zero before the first question.
    EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context = 0;
    bool clipDistances = false;
    bool rendererName = false;
};
// Asks again only when a different context has become current. With no current context it returns
// the last answers, which start as false.
const ContextOffers& offers() {
    static ContextOffers o;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE current = emscripten_webgl_get_current_context();
    if (current && o.context != current) {
        o.context = current;
        o.clipDistances = emscripten_webgl_enable_extension(current, "WEBGL_clip_cull_distance");
        o.rendererName = emscripten_webgl_enable_extension(current, "WEBGL_debug_renderer_info");
    }
    return o;
}
constexpr GLenum unmaskedRendererName = 0x9246;  // UNMASKED_RENDERER_WEBGL

// A texture with no record, including name 0, counts as a 2D texture.
GLenum targetOf(GLuint texture) {
    const auto found = records().textures.find(texture);
    return found == records().textures.end() ? GL_TEXTURE_2D : found->second.target;
}

GLenum bindingQueryOf(GLenum target) {
    switch (target) {
    case GL_TEXTURE_CUBE_MAP: return GL_TEXTURE_BINDING_CUBE_MAP;
    case GL_TEXTURE_2D_ARRAY: return GL_TEXTURE_BINDING_2D_ARRAY;
    case GL_TEXTURE_3D: return GL_TEXTURE_BINDING_3D;
    default: return GL_TEXTURE_BINDING_2D;
    }
}

// Binds `texture` to its target for the scope and restores the previous one.
class BoundTexture {
public:
    // target_ is declared before previous_ and so is set first, as the body relies on it. Query,
    // bind and restore all act on the active texture unit, so that unit must not change while the
    // object lives.
    explicit BoundTexture(GLuint texture) : target_(targetOf(texture)) {
        glGetIntegerv(bindingQueryOf(target_), &previous_);
        glBindTexture(target_, texture);
    }
    ~BoundTexture() { glBindTexture(target_, static_cast<GLuint>(previous_)); }
    GLenum target() const { return target_; }

private:
    GLenum target_;
    GLint previous_ = 0;
};

// Saves and restores only the read or the draw binding it was given, so one of each can be held at
// once, as blit does.
class BoundFramebuffer {
public:
    BoundFramebuffer(GLenum target, GLuint framebuffer) : target_(target) {
        glGetIntegerv(target == GL_READ_FRAMEBUFFER ? GL_READ_FRAMEBUFFER_BINDING : GL_DRAW_FRAMEBUFFER_BINDING,
                      &previous_);
        glBindFramebuffer(target, framebuffer);
    }
    ~BoundFramebuffer() { glBindFramebuffer(target_, static_cast<GLuint>(previous_)); }

private:
    GLenum target_;
    GLint previous_ = 0;
};

// Uses the copy-write target because binding there disturbs neither the vertex array's index
// buffer nor GL_ARRAY_BUFFER. WebGL also fixes a buffer as index data or other data by the target
// it is bound to, and the copy targets leave that open.
class BoundBuffer {
public:
    explicit BoundBuffer(GLuint buffer) {
        glGetIntegerv(GL_COPY_WRITE_BUFFER_BINDING, &previous_);
        glBindBuffer(GL_COPY_WRITE_BUFFER, buffer);
    }
    ~BoundBuffer() { glBindBuffer(GL_COPY_WRITE_BUFFER, static_cast<GLuint>(previous_)); }

private:
    GLint previous_ = 0;
};

// Sets attribute `attribute` of `array` from its recorded format and buffer.
void applyAttribute(GLuint array, GLuint attribute) {
    VertexArrayRecord& record = records().vertexArrays[array];
    const AttributeFormat& format = record.attributes[attribute];
    const BufferBinding& binding = record.bindings[format.binding];
    // The format came before its buffer: nothing can be set yet, and glVertexArrayVertexBuffer
    // applies the attribute later.
    if (!binding.buffer) return;
    GLint previousArray = 0, previousBuffer = 0;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &previousArray);
    glGetIntegerv(GL_ARRAY_BUFFER_BINDING, &previousBuffer);
    glBindVertexArray(array);
    // glVertexAttribPointer stores the buffer bound here in the vertex array, so this bind has to
    // come before it.
    glBindBuffer(GL_ARRAY_BUFFER, binding.buffer);
    // The start is the sum of both offsets: a binding at byte 64 with an attribute at 12 inside
    // each vertex begins at byte 76.
    glVertexAttribPointer(attribute, format.size, format.type, format.normalized, binding.stride,
                          reinterpret_cast<const void*>(binding.offset + format.offset));
    glBindVertexArray(static_cast<GLuint>(previousArray));
    // GL_ARRAY_BUFFER is not part of a vertex array, so restoring the array does not bring it
    // back.
    glBindBuffer(GL_ARRAY_BUFFER, static_cast<GLuint>(previousBuffer));
}
}  // namespace

// WebGL2 has no image units, so their count is answered here; other names go to GL.
void ofWebGetIntegerv(GLenum name, GLint* value) {
    if (name == GL_MAX_IMAGE_UNITS) {
        *value = static_cast<GLint>(imageUnits);
        return;
    }
    glGetIntegerv(name, value);
}

// Returns the texture glBindImageTexture recorded for the unit, or 0 for a unit out of range.
void ofWebGetIntegeri_v(GLenum name, GLuint index, GLint* value) {
    if (name == GL_IMAGE_BINDING_NAME) {
        *value = index < imageUnits ? static_cast<GLint>(records().imageBindings[index]) : 0;
        return;
    }
    glGetIntegeri_v(name, index, value);
}

// Plain GL_RENDERER may give a masked name in a browser, so the unmasked one is asked for where
// the extension is there.
const GLubyte* ofWebGetString(GLenum name) {
    return glGetString(name == GL_RENDERER && offers().rendererName ? unmaskedRendererName : name);
}

bool ofWebClipDistancesOffered() { return offers().clipDistances; }

void ofWebEnable(GLenum capability) {
    // ES 3.0 filters across cube map edges without a switch and does not know this one, so passing
    // it on would raise a GL error.
    if (capability == GL_TEXTURE_CUBE_MAP_SEAMLESS) return;
    // Without the extension this capability is unknown to WebGL2, so the request is dropped.
    if (capability == GL_CLIP_DISTANCE0 && !offers().clipDistances) return;
    glEnable(capability);
}

// Skips the same capabilities as ofWebEnable, so a matched pair of calls raises no error for them.
void ofWebDisable(GLenum capability) {
    if (capability == GL_TEXTURE_CUBE_MAP_SEAMLESS) return;
    if (capability == GL_CLIP_DISTANCE0 && !offers().clipDistances) return;
    glDisable(capability);
}

void glCreateTextures(GLenum target, GLsizei n, GLuint* textures) {
    glGenTextures(n, textures);
    for (GLsizei i = 0; i < n; ++i) {
        // Recorded before the bind below, because BoundTexture looks the target up in this record.
        records().textures[textures[i]].target = target;
        // A texture's target is fixed on its first binding, as a created one's is at once.
        BoundTexture bind(textures[i]);
    }
}

void glTextureParameteri(GLuint texture, GLenum name, GLint value) {
    BoundTexture bind(texture);
    glTexParameteri(bind.target(), name, value);
}

void glTextureStorage2D(GLuint texture, GLsizei levels, GLenum internalFormat, GLsizei width, GLsizei height) {
    BoundTexture bind(texture);
    glTexStorage2D(bind.target(), levels, internalFormat, width, height);
    // The size is kept because ES 3.0 cannot be asked for it; glGetTextureImage and
    // glGetTextureLevelParameteriv read it back.
    TextureRecord& record = records().textures[texture];
    record.width = width;
    record.height = height;
}

void glTextureSubImage2D(GLuint texture, GLint level, GLint x, GLint y, GLsizei width, GLsizei height, GLenum format,
                         GLenum type, const void* pixels) {
    BoundTexture bind(texture);
    glTexSubImage2D(bind.target(), level, x, y, width, height, format, type, pixels);
}

// ES 3.0 cannot read a texture directly, so it is attached to a temporary frame buffer and read
// from there. The size comes from the record made by glTextureStorage2D, and `pixels` must have
// room for that many pixels, as the buffer size argument is not used.
void glGetTextureImage(GLuint texture, GLint level, GLenum format, GLenum type, GLsizei, void* pixels) {
    const TextureRecord& record = records().textures[texture];
    GLuint framebuffer = 0;
    glGenFramebuffers(1, &framebuffer);
    {
        BoundFramebuffer bind(GL_READ_FRAMEBUFFER, framebuffer);
        glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, level);
        // WebGL2 reads a frame buffer's rows bottom first, as GL lays out a texture's.
        glReadPixels(0, 0, record.width, record.height, format, type, pixels);
    }
    // The inner scope has already restored the previous read binding, so the temporary frame
    // buffer is no longer bound when it is deleted.
    glDeleteFramebuffers(1, &framebuffer);
}

// Answers width and height from the record; other names give 0.
void glGetTextureLevelParameteriv(GLuint texture, GLint, GLenum name, GLint* value) {
    const TextureRecord& record = records().textures[texture];
    *value = name == GL_TEXTURE_WIDTH ? record.width : name == GL_TEXTURE_HEIGHT ? record.height : 0;
}

// Leaves unit 0 active, whichever unit was active before.
void glBindTextureUnit(GLuint unit, GLuint texture) {
    glActiveTexture(GL_TEXTURE0 + unit);
    glBindTexture(targetOf(texture), texture);
    glActiveTexture(GL_TEXTURE0);
}

void glBindImageTexture(GLuint unit, GLuint texture, GLint, GLboolean, GLint, GLenum, GLenum) {
    // Only remembered, for ofWebGetIntegeri_v to report; units from 8 up are ignored.
    if (unit < imageUnits) records().imageBindings[unit] = texture;
}

// glGen reserves names only; the object itself comes into being at its first bind, which the named
// calls below perform.
void glCreateFramebuffers(GLsizei n, GLuint* framebuffers) { glGenFramebuffers(n, framebuffers); }

void glNamedFramebufferTexture(GLuint framebuffer, GLenum attachment, GLuint texture, GLint level) {
    BoundFramebuffer bind(GL_DRAW_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, attachment, targetOf(texture), texture, level);
}

void glNamedFramebufferTextureLayer(GLuint framebuffer, GLenum attachment, GLuint texture, GLint level, GLint layer) {
    BoundFramebuffer bind(GL_DRAW_FRAMEBUFFER, framebuffer);
    // Layers 0 to 5 follow GL's face order +X, -X, +Y, -Y, +Z, -Z, whose constants are
    // consecutive: layer 3 attaches the -Y face.
    if (targetOf(texture) == GL_TEXTURE_CUBE_MAP)  // a cube's faces are attached one by one
        glFramebufferTexture2D(GL_DRAW_FRAMEBUFFER, attachment, GL_TEXTURE_CUBE_MAP_POSITIVE_X + layer, texture, level);
    else
        glFramebufferTextureLayer(GL_DRAW_FRAMEBUFFER, attachment, texture, level, layer);
}

void glNamedFramebufferRenderbuffer(GLuint framebuffer, GLenum attachment, GLenum target, GLuint renderbuffer) {
    BoundFramebuffer bind(GL_DRAW_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, attachment, target, renderbuffer);
    // Lets glBlitNamedFramebuffer find out later whether this frame buffer holds samples.
    // Attaching 0 records a name without storage, which sampledColourOf treats as no samples.
    if (attachment == GL_COLOR_ATTACHMENT0) records().colourRenderbuffers[framebuffer] = renderbuffer;
}

// The read buffer is state of the frame buffer itself, so it stays set after the previous binding
// returns.
void glNamedFramebufferReadBuffer(GLuint framebuffer, GLenum buffer) {
    BoundFramebuffer bind(GL_READ_FRAMEBUFFER, framebuffer);
    glReadBuffer(buffer);
}

void glNamedFramebufferDrawBuffer(GLuint framebuffer, GLenum buffer) {
    BoundFramebuffer bind(GL_DRAW_FRAMEBUFFER, framebuffer);
    // ES 3.0 has only the list form. Its first entry may name colour attachment 0 or none for a
    // frame buffer object, so other attachments cannot be chosen this way.
    glDrawBuffers(1, &buffer);
}

// The target argument is ignored: completeness is checked on the draw binding.
GLenum glCheckNamedFramebufferStatus(GLuint framebuffer, GLenum) {
    BoundFramebuffer bind(GL_DRAW_FRAMEBUFFER, framebuffer);
    return glCheckFramebufferStatus(GL_DRAW_FRAMEBUFFER);
}

void glClearNamedFramebufferfv(GLuint framebuffer, GLenum buffer, GLint drawBuffer, const GLfloat* value) {
    BoundFramebuffer bind(GL_DRAW_FRAMEBUFFER, framebuffer);
    glClearBufferfv(buffer, drawBuffer, value);
}

namespace {
// Read and draw are separate binding points, so the second bind leaves the first in place, and
// both are restored on return.
void blit(GLuint read, GLuint draw, GLint sx0, GLint sy0, GLint sx1, GLint sy1, GLint dx0, GLint dy0, GLint dx1,
          GLint dy1, GLbitfield mask, GLenum filter) {
    BoundFramebuffer bindRead(GL_READ_FRAMEBUFFER, read);
    BoundFramebuffer bindDraw(GL_DRAW_FRAMEBUFFER, draw);
    glBlitFramebuffer(sx0, sy0, sx1, sy1, dx0, dy0, dx1, dy1, mask, filter);
}

// The colour renderbuffer of `framebuffer` if it has samples; null otherwise.
const RenderbufferRecord* sampledColourOf(GLuint framebuffer) {
    // Uses find rather than [], so asking about an unknown frame buffer adds no record. The
    // pointer returned refers into the map.
    const auto colour = records().colourRenderbuffers.find(framebuffer);
    if (colour == records().colourRenderbuffers.end()) return nullptr;
    const auto storage = records().renderbuffers.find(colour->second);
    return storage != records().renderbuffers.end() && storage->second.samples > 0 ? &storage->second : nullptr;
}

// The single-sampled frame buffer a multisampled one of `storage`'s format and size resolves into.
GLuint resolveBufferFor(const RenderbufferRecord& storage) {
    ResolveBuffer& resolve = records().resolve;
    // A reference, not a copy: it describes the storage the resolve buffer has at present.
    const RenderbufferRecord& held = resolve.storage;
    // Frames of unchanged format and size reuse the buffer; a change, such as from 1280x720 to
    // 1920x1080, gives the same renderbuffer new storage.
    if (resolve.framebuffer && held.internalFormat == storage.internalFormat && held.width == storage.width &&
        held.height == storage.height)
        return resolve.framebuffer;
    if (!resolve.framebuffer) {
        glGenFramebuffers(1, &resolve.framebuffer);
        glGenRenderbuffers(1, &resolve.renderbuffer);
    }
    GLint previous = 0;
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &previous);
    glBindRenderbuffer(GL_RENDERBUFFER, resolve.renderbuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, storage.internalFormat, storage.width, storage.height);
    glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(previous));
    BoundFramebuffer bind(GL_DRAW_FRAMEBUFFER, resolve.framebuffer);
    glFramebufferRenderbuffer(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, resolve.renderbuffer);
    // Recorded with 0 samples once the storage exists, so the next call can compare against it.
    resolve.storage = {0, storage.internalFormat, storage.width, storage.height};
    return resolve.framebuffer;
}
}  // namespace

void glBlitNamedFramebuffer(GLuint read, GLuint draw, GLint sx0, GLint sy0, GLint sx1, GLint sy1, GLint dx0, GLint dy0,
                            GLint dx1, GLint dy1, GLbitfield mask, GLenum filter) {
    // WebGL2 resolves samples only into a frame buffer of their own format, and the canvas has
    // no alpha: they are resolved into one of the layer's first, which then goes to the canvas.
    const RenderbufferRecord* sampled = draw == 0 && mask == GL_COLOR_BUFFER_BIT ? sampledColourOf(read) : nullptr;
    // Only a colour-only blit to the canvas from a multisampled source takes the two steps; others
    // go straight to the last blit.
    if (sampled) {
        const GLuint resolved = resolveBufferFor(*sampled);
        // A resolve needs the same rectangle on both sides, so the source rectangle is used twice.
        // Scaling is left to the final blit: 1920x1080 is resolved at 1920x1080, then drawn at
        // 1280x720 with the caller's filter.
        blit(read, resolved, sx0, sy0, sx1, sy1, sx0, sy0, sx1, sy1, mask, GL_NEAREST);
        read = resolved;
    }
    blit(read, draw, sx0, sy0, sx1, sy1, dx0, dy0, dx1, dy1, mask, filter);
}

void glCreateRenderbuffers(GLsizei n, GLuint* renderbuffers) { glGenRenderbuffers(n, renderbuffers); }

void glNamedRenderbufferStorage(GLuint renderbuffer, GLenum internalFormat, GLsizei width, GLsizei height) {
    // Zero samples means ordinary single-sampled storage, so one function does the allocating and
    // the recording.
    glNamedRenderbufferStorageMultisample(renderbuffer, 0, internalFormat, width, height);
}

void glNamedRenderbufferStorageMultisample(GLuint renderbuffer, GLsizei samples, GLenum internalFormat, GLsizei width,
                                           GLsizei height) {
    GLint previous = 0;
    glGetIntegerv(GL_RENDERBUFFER_BINDING, &previous);
    glBindRenderbuffer(GL_RENDERBUFFER, renderbuffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, internalFormat, width, height);
    glBindRenderbuffer(GL_RENDERBUFFER, static_cast<GLuint>(previous));
    // Holds the sample count asked for, which sampledColourOf compares with zero.
    records().renderbuffers[renderbuffer] = {samples, internalFormat, width, height};
}

void glCreateBuffers(GLsizei n, GLuint* buffers) { glGenBuffers(n, buffers); }

void glNamedBufferData(GLuint buffer, GLsizeiptr size, const void* data, GLenum usage) {
    BoundBuffer bind(buffer);
    glBufferData(GL_COPY_WRITE_BUFFER, size, data, usage);
}

void glNamedBufferSubData(GLuint buffer, GLintptr offset, GLsizeiptr size, const void* data) {
    BoundBuffer bind(buffer);
    glBufferSubData(GL_COPY_WRITE_BUFFER, offset, size, data);
}

void glCreateVertexArrays(GLsizei n, GLuint* arrays) { glGenVertexArrays(n, arrays); }

void glVertexArrayVertexBuffer(GLuint array, GLuint binding, GLuint buffer, GLintptr offset, GLsizei stride) {
    VertexArrayRecord& record = records().vertexArrays[array];
    // The binding is stored first, because applyAttribute reads it back from the record.
    record.bindings[binding] = {buffer, offset, stride};
    // Attributes already described that read from this binding point are set again, since WebGL2
    // keeps a buffer per attribute. The loop is undisturbed: applyAttribute finds their entries
    // present and adds none to the map being walked.
    for (const auto& [attribute, format] : record.attributes)
        if (format.binding == binding) applyAttribute(array, attribute);
}

// Format, binding and buffer may come in different orders, as each call stores its part and tries
// to apply the whole. With format, binding, then buffer, the first two find no buffer and the
// third sets the pointer.
void glVertexArrayAttribFormat(GLuint array, GLuint attribute, GLint size, GLenum type, GLboolean normalized,
                               GLuint offset) {
    AttributeFormat& format = records().vertexArrays[array].attributes[attribute];
    format.size = size;
    format.type = type;
    format.normalized = normalized;
    format.offset = offset;
    applyAttribute(array, attribute);
}

void glVertexArrayAttribBinding(GLuint array, GLuint attribute, GLuint binding) {
    records().vertexArrays[array].attributes[attribute].binding = binding;
    // Points the attribute at its new binding point's buffer, replacing a pointer set from an
    // earlier one.
    applyAttribute(array, attribute);
}

void glVertexArrayElementBuffer(GLuint array, GLuint buffer) {
    GLint previous = 0;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &previous);
    glBindVertexArray(array);
    // The index buffer binding belongs to the vertex array, so it is made while the array is bound
    // and is not undone afterwards.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffer);
    glBindVertexArray(static_cast<GLuint>(previous));
}

// The enabled flag is stored in the vertex array, so it remains after the previous array is bound
// again.
void glEnableVertexArrayAttrib(GLuint array, GLuint attribute) {
    GLint previous = 0;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &previous);
    glBindVertexArray(array);
    glEnableVertexAttribArray(attribute);
    glBindVertexArray(static_cast<GLuint>(previous));
}

void glDisableVertexArrayAttrib(GLuint array, GLuint attribute) {
    GLint previous = 0;
    glGetIntegerv(GL_VERTEX_ARRAY_BINDING, &previous);
    glBindVertexArray(array);
    glDisableVertexAttribArray(attribute);
    glBindVertexArray(static_cast<GLuint>(previous));
}

void glCreateSamplers(GLsizei n, GLuint* samplers) { glGenSamplers(n, samplers); }

// Uniform values belong to the program, so the value stays when the previous program returns.
// `location` must come from this same program.
void glProgramUniform1i(GLuint program, GLint location, GLint value) {
    GLint previous = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
    glUseProgram(program);
    glUniform1i(location, value);
    glUseProgram(static_cast<GLuint>(previous));
}

void glProgramUniform1f(GLuint program, GLint location, GLfloat value) {
    GLint previous = 0;
    glGetIntegerv(GL_CURRENT_PROGRAM, &previous);
    glUseProgram(program);
    glUniform1f(location, value);
    glUseProgram(static_cast<GLuint>(previous));
}

// WebGL2 has no compute shaders, so a dispatch does no work and its results never appear.
void glDispatchCompute(GLuint, GLuint, GLuint) {}
void glMemoryBarrier(GLbitfield) {}
// WebGL2 has no polygon mode: triangles are filled whatever is asked for.
void glPolygonMode(GLenum, GLenum) {}

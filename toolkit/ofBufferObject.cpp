#include "ofBufferObject.h"
#include "ofGLContext.h"

ofBufferObject::~ofBufferObject() {
    // Past its window there is no context to delete in, or a newer one that owns the name.
    if (id_ && ofGetCurrentGLContext() == context_) glDeleteBuffers(1, &id_);
}

void ofBufferObject::allocate(size_t bytes, const void* data, GLenum usage) {
    if (!id_) {
        glCreateBuffers(1, &id_);
        context_ = ofGetCurrentGLContext();
    }
    glNamedBufferData(id_, static_cast<GLsizeiptr>(bytes), data, usage);
    size_ = bytes;
}

void ofBufferObject::bindBase(GLenum target, GLuint index) const {
    if (id_) glBindBufferBase(target, index, id_);
}

bool ofBufferObject::isAllocated() const { return id_ != 0; }
GLuint ofBufferObject::getId() const { return id_; }
size_t ofBufferObject::size() const { return size_; }

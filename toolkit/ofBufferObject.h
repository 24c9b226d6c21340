// A GL buffer object. allocate() replaces size and contents; bindBase() attaches it to an
// indexed binding point (for example a shader storage binding). Not copyable.
#pragma once
#include <cstddef>
#include "ofGL.h"

class ofBufferObject {
public:
    ofBufferObject() = default;
    ~ofBufferObject();
    ofBufferObject(const ofBufferObject&) = delete;
    ofBufferObject& operator=(const ofBufferObject&) = delete;

    void allocate(size_t bytes, const void* data, GLenum usage);
    void bindBase(GLenum target, GLuint index) const;
    bool isAllocated() const;
    GLuint getId() const;
    size_t size() const;

private:
    GLuint id_ = 0;
    size_t size_ = 0;
    void* context_ = nullptr;  // the GL context the buffer was made in
};

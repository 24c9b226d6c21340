/*
 * Keeps a mesh's vertices, normals and indices in ordinary lists and mirrors them into GL buffers
 * when it is drawn. Each edit of a list sets changed_; draw() makes a Gpu where there is none for
 * the current context, has upload() refill it if anything changed, then binds a mesh program and
 * issues the draw call. Copying a mesh copies the lists but not the buffers, so two meshes never
 * overwrite each other's GPU data. The clip plane is state shared by all meshes, not part of one.
 */
#include "ofMesh.h"
#include "internal/ofLightingState.h"
#include "ofGLContext.h"
#include <algorithm>
#include "ofGL.h"

// The vertex array and buffers of one mesh, tied to the context that is current when it is made;
// one must be current, as the constructor calls GL at once.
struct ofMesh::Gpu {
    ofGLContext context = ofGetCurrentGLContext();
    GLuint vao = 0;
    GLuint buffers[3] = {0, 0, 0};  // vertices, normals, indices
    // Bytes of storage each buffer has, which may be more than the bytes in use.
    GLsizeiptr capacity[3] = {0, 0, 0};
    bool hasNormals = false;
    // The outcome of upload()'s range check, kept so that draw() need not scan the indices each
    // time.
    bool indicesValid = true;

    Gpu() {
        glCreateVertexArrays(1, &vao);
        glCreateBuffers(3, buffers);
        // Attribute 0 takes positions from binding point 0 and attribute 1 normals from binding
        // point 1. Only attribute 0 is enabled here, because normals are optional: upload()
        // switches attribute 1 on or off.
        glVertexArrayAttribFormat(vao, 0, 3, GL_FLOAT, GL_FALSE, 0);
        glVertexArrayAttribBinding(vao, 0, 0);
        glVertexArrayAttribFormat(vao, 1, 3, GL_FLOAT, GL_FALSE, 0);
        glVertexArrayAttribBinding(vao, 1, 1);
        glEnableVertexArrayAttrib(vao, 0);
        // The index buffer is the array's from the start: WebGL2 fixes a buffer's kind at its
        // first binding, and filling a buffer binds it as a buffer of any other kind.
        glVertexArrayElementBuffer(vao, buffers[2]);
    }
    Gpu(const Gpu&) = delete;
    Gpu& operator=(const Gpu&) = delete;
    ~Gpu() {
        // Names from a closed context may already belong to something else in a newer one.
        if (ofGetCurrentGLContext() != context) return;
        glDeleteBuffers(3, buffers);
        glDeleteVertexArrays(1, &vao);
    }

    // Replaces buffer `which`'s contents, growing its storage only when they do not fit.
    void fill(int which, const void* data, GLsizeiptr bytes) {
        // Smaller contents overwrite the front and leave old bytes behind them, which the draw's
        // counts do not reach. After a fill of 1200 bytes, one of 600 reuses the storage and
        // capacity stays 1200.
        if (bytes > capacity[which]) {
            glNamedBufferData(buffers[which], bytes, data, GL_DYNAMIC_DRAW);
            capacity[which] = bytes;
        } else if (bytes > 0) {
            glNamedBufferSubData(buffers[which], 0, bytes, data);
        }
    }
};

namespace {
GLenum glPrimitive(ofPrimitiveMode mode) {
    switch (mode) {
    case OF_PRIMITIVE_TRIANGLE_STRIP: return GL_TRIANGLE_STRIP;
    case OF_PRIMITIVE_TRIANGLE_FAN: return GL_TRIANGLE_FAN;
    case OF_PRIMITIVE_LINES: return GL_LINES;
    case OF_PRIMITIVE_POINTS: return GL_POINTS;
    case OF_PRIMITIVE_TRIANGLES: break;
    }
    // Outside the switch, so that a value not listed there draws as triangles too.
    return GL_TRIANGLES;
}

GLenum glPolygonFill(ofPolyRenderMode mode) {
    switch (mode) {
    case OF_MESH_POINTS: return GL_POINT;
    case OF_MESH_WIREFRAME: return GL_LINE;
    case OF_MESH_FILL: break;
    }
    return GL_FILL;
}

// One side of a box: a grid of `segmentsU` x `segmentsV` quads spanning `u` and `v` about
// `centre`, wound counter-clockwise seen from outside (u x v points along `normal`).
void addBoxFace(ofMesh& mesh, glm::vec3 centre, glm::vec3 u, glm::vec3 v, glm::vec3 normal, int segmentsU,
                int segmentsV) {
    // Indices count from the vertices already in the mesh. Faces share no vertices, since those
    // along a common edge need a different normal for each face: with 2 x 2 segments a face adds 9
    // vertices, and the second face starts at index 9.
    const uint32_t first = static_cast<uint32_t>(mesh.getNumVertices());
    for (int j = 0; j <= segmentsV; ++j) {
        for (int i = 0; i <= segmentsU; ++i) {
            // Runs from -0.5 to 0.5, so the grid is centred: 2 segments give -0.5, 0 and 0.5.
            const float s = static_cast<float>(i) / segmentsU - 0.5f;
            const float t = static_cast<float>(j) / segmentsV - 0.5f;
            mesh.addVertex(centre + u * s + v * t);
            mesh.addNormal(normal);
        }
    }
    const uint32_t row = static_cast<uint32_t>(segmentsU + 1);
    for (int j = 0; j < segmentsV; ++j) {
        for (int i = 0; i < segmentsU; ++i) {
            // The quad's corners in counter-clockwise order, split along a-c. With 2 segments
            // across, row is 3; for first = 0, j = 0, i = 1 the corners are 1, 2, 5, 4 and the
            // triangles (1, 2, 5) and (1, 5, 4).
            const uint32_t a = first + j * row + i, b = a + 1, c = b + row, d = a + row;
            for (uint32_t index : {a, b, c, a, c, d}) mesh.addIndex(index);
        }
    }
}
}  // namespace

void ofEnableMeshClipPlane(const glm::vec4& plane) {
    ofSetMeshClipPlane(plane);
    glEnable(GL_CLIP_DISTANCE0);
}

void ofDisableMeshClipPlane() {
    glDisable(GL_CLIP_DISTANCE0);
    // A plane that keeps everything as well: llvmpipe cuts by the distance a program writes
    // even with the plane disabled.
    ofSetMeshClipPlane(ofKeepEverythingPlane);
}

// gpu_ and changed_ are left to their defaults, null and true, so the copy's first draw builds and
// fills its own buffers.
ofMesh::ofMesh(const ofMesh& other)
    : mode_(other.mode_), vertices_(other.vertices_), normals_(other.normals_), indices_(other.indices_) {}

ofMesh& ofMesh::operator=(const ofMesh& other) {
    if (this == &other) return *this;
    mode_ = other.mode_;
    vertices_ = other.vertices_;
    normals_ = other.normals_;
    indices_ = other.indices_;
    // Any buffers this mesh already has stay its own; the flag makes the next draw refill them.
    changed_ = true;
    return *this;
}

ofMesh ofMesh::box(float width, float height, float depth, int resX, int resY, int resZ) {
    // At least one segment each way: addBoxFace divides by these counts.
    resX = std::max(1, resX);
    resY = std::max(1, resY);
    resZ = std::max(1, resZ);
    const glm::vec3 x(width, 0, 0), y(0, height, 0), z(0, 0, depth);
    ofMesh mesh;
    mesh.setMode(OF_PRIMITIVE_TRIANGLES);
    // The two edges are ordered and signed so that their cross product is the outward normal: here
    // -z x y gives +x. Flipping one edge turns the winding for the opposite side. The segment
    // counts follow the same order as the edges.
    addBoxFace(mesh, x * 0.5f, -z, y, {1, 0, 0}, resZ, resY);
    addBoxFace(mesh, -x * 0.5f, z, y, {-1, 0, 0}, resZ, resY);
    addBoxFace(mesh, y * 0.5f, x, -z, {0, 1, 0}, resX, resZ);
    addBoxFace(mesh, -y * 0.5f, x, z, {0, -1, 0}, resX, resZ);
    addBoxFace(mesh, z * 0.5f, x, y, {0, 0, 1}, resX, resY);
    addBoxFace(mesh, -z * 0.5f, -x, y, {0, 0, -1}, resX, resY);
    return mesh;
}

void ofMesh::clear() {
    vertices_.clear();
    normals_.clear();
    indices_.clear();
    changed_ = true;
}

void ofMesh::reserve(size_t vertexCount) {
    vertices_.reserve(vertexCount);
    normals_.reserve(vertexCount);
}

void ofMesh::setMode(ofPrimitiveMode mode) { mode_ = mode; }
ofPrimitiveMode ofMesh::getMode() const { return mode_; }

void ofMesh::addVertex(const glm::vec3& v) {
    vertices_.push_back(v);
    changed_ = true;
}

void ofMesh::addNormal(const glm::vec3& n) {
    normals_.push_back(n);
    changed_ = true;
}

void ofMesh::addIndex(uint32_t i) {
    indices_.push_back(i);
    changed_ = true;
}

size_t ofMesh::getNumVertices() const { return vertices_.size(); }
const std::vector<glm::vec3>& ofMesh::getVertices() const { return vertices_; }
const std::vector<glm::vec3>& ofMesh::getNormals() const { return normals_; }
const std::vector<uint32_t>& ofMesh::getIndices() const { return indices_; }

glm::vec3 ofMesh::getCentroid() const {
    if (vertices_.empty()) return glm::vec3(0.f);
    glm::vec3 sum(0.f);
    for (const glm::vec3& v : vertices_) sum += v;
    return sum / static_cast<float>(vertices_.size());
}

void ofMesh::upload() const {
    Gpu& gpu = *gpu_;
    const GLsizeiptr vertexBytes = static_cast<GLsizeiptr>(vertices_.size() * sizeof(glm::vec3));
    gpu.fill(0, vertices_.data(), vertexBytes);
    glVertexArrayVertexBuffer(gpu.vao, 0, gpu.buffers[0], 0, sizeof(glm::vec3));

    // Normals count only when every vertex has one; extra ones are left out.
    gpu.hasNormals = normals_.size() >= vertices_.size();
    if (gpu.hasNormals) {
        gpu.fill(1, normals_.data(), vertexBytes);
        glVertexArrayVertexBuffer(gpu.vao, 1, gpu.buffers[1], 0, sizeof(glm::vec3));
        glEnableVertexArrayAttrib(gpu.vao, 1);
    } else {
        // Normals of an earlier upload may still be attached, perhaps for fewer vertices, so the
        // attribute is turned off rather than left reading them.
        glDisableVertexArrayAttrib(gpu.vao, 1);
    }

    // With 4 vertices, index 3 passes and index 4 fails. An empty list passes, and the mesh is
    // drawn without indices.
    gpu.indicesValid = std::all_of(indices_.begin(), indices_.end(), [&](uint32_t i) { return i < vertices_.size(); });
    if (!indices_.empty() && gpu.indicesValid)
        gpu.fill(2, indices_.data(), static_cast<GLsizeiptr>(indices_.size() * sizeof(uint32_t)));
    // Cleared even when the indices are out of range, so such a mesh is not checked again until a
    // list changes.
    changed_ = false;
}

void ofMesh::draw(ofPolyRenderMode mode) const {
    if (vertices_.empty()) return;
    // A Gpu from another context is replaced, and changed_ is set because the new buffers are
    // empty even though the lists are as before.
    if (!gpu_ || gpu_->context != ofGetCurrentGLContext()) {
        gpu_ = std::make_shared<Gpu>();
        changed_ = true;
    }
    if (changed_) upload();
    const Gpu& gpu = *gpu_;
    if (!gpu.indicesValid) return;

    if (!ofBindMeshProgram(gpu.hasNormals)) return;
    glBindVertexArray(gpu.vao);
    const GLenum fill = glPolygonFill(mode);
    // The polygon mode is global GL state. It is put back to GL_FILL after the draw, not to a
    // saved value, so filling is the mode the rest of the drawing starts from.
    if (fill != GL_FILL) glPolygonMode(GL_FRONT_AND_BACK, fill);
    // The indices come from the buffer attached to the vertex array, so the null pointer in the
    // indexed call is an offset of 0 into it.
    if (indices_.empty())
        glDrawArrays(glPrimitive(mode_), 0, static_cast<GLsizei>(vertices_.size()));
    else
        glDrawElements(glPrimitive(mode_), static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_INT, nullptr);
    if (fill != GL_FILL) glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
    glBindVertexArray(0);
}

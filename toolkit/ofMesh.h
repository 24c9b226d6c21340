// A list of vertices with optional normals and indices, drawn with the current matrices,
// material and lights. The GPU copy is made on the first draw after a list changed. A copy
// of a mesh gets GPU buffers of its own; clear() keeps the lists' storage, so refilling a
// mesh to its earlier size allocates nothing.
// Use: mesh.setMode(OF_PRIMITIVE_TRIANGLES); mesh.addVertex(p); mesh.addNormal(n); mesh.draw();
#pragma once
#include "ofConstants.h"
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

// Meshes drawn from here on, in every pass, keep only what lies where
// dot(plane, (x, y, z, 1)) >= 0 in world coordinates (the model transform applied, not the
// view's): the rest is cut away before any of its pixels is drawn. Off again with
// ofDisableMeshClipPlane. Nothing else that draws is cut.
void ofEnableMeshClipPlane(const glm::vec4& plane);
void ofDisableMeshClipPlane();

class ofMesh {
public:
    ofMesh() = default;
    ofMesh(const ofMesh& other);
    ofMesh& operator=(const ofMesh& other);
    ofMesh(ofMesh&&) noexcept = default;
    ofMesh& operator=(ofMesh&&) noexcept = default;

    // A box centred on the origin with `resX`, `resY`, `resZ` segments along each axis,
    // with outward normals.
    static ofMesh box(float width, float height, float depth, int resX = 2, int resY = 2, int resZ = 2);

    void clear();
    // Room for this many vertices and normals, so that filling up to it allocates nothing.
    void reserve(size_t vertexCount);
    void setMode(ofPrimitiveMode mode);
    ofPrimitiveMode getMode() const;
    void addVertex(const glm::vec3& v);
    void addNormal(const glm::vec3& n);
    void addIndex(uint32_t i);

    size_t getNumVertices() const;
    const std::vector<glm::vec3>& getVertices() const;
    const std::vector<glm::vec3>& getNormals() const;
    const std::vector<uint32_t>& getIndices() const;
    glm::vec3 getCentroid() const;  // mean of the vertices; (0, 0, 0) when empty

    // Draws with the plain colour program, the lit one inside ofMaterial::begin/end, or into
    // a shadow depth map during a depth pass. Nothing for a mesh without vertices, or whose
    // indices reach past its vertices.
    void draw(ofPolyRenderMode mode = OF_MESH_FILL) const;

private:
    struct Gpu;
    ofPrimitiveMode mode_ = OF_PRIMITIVE_TRIANGLES;
    std::vector<glm::vec3> vertices_;
    std::vector<glm::vec3> normals_;
    std::vector<uint32_t> indices_;
    mutable bool changed_ = true;
    mutable std::shared_ptr<Gpu> gpu_;

    void upload() const;
};

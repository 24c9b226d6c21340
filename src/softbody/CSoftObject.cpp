#include "softbody/CSoftObject.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <unordered_set>

#include "softbody/CAscReader.h"

namespace {

constexpr float floorHeight = -4.5f;
constexpr float floorRestitution = -0.6f;
constexpr float normalShare = 0.333f;
constexpr double volumeFactor = 0.333;
constexpr float pressureShare = 0.33f;
constexpr float attractionStrength = 6;
constexpr float toleranceCorrectionShare = 0.5f;

// Springs are told apart by where their ends are, in either orientation: the key is both ends'
// coordinates, the lesser end first, -0 taken as 0 as the comparison of floats takes it. A set
// of keys keeps the building linear in the faces (a mesh of 100 000 faces builds at once).
struct SpringEnds {
    float coordinates[6];
    bool operator==(const SpringEnds& o) const { return std::equal(coordinates, coordinates + 6, o.coordinates); }
};

// Hashes bit patterns, so keys that compare equal must have equal bits too; springEnds sees to
// that by turning -0 into 0.
struct SpringEndsHash {
    size_t operator()(const SpringEnds& ends) const {
        size_t hash = 0;
        for (float c : ends.coordinates) {
            uint32_t bits;
            std::memcpy(&bits, &c, sizeof bits);
            hash = hash * 1000003u ^ std::hash<uint32_t>()(bits);
        }
        return hash;
    }
};

// Orders the ends by x, then y, then z: (1,0,0) and (0,5,0) give the key 0,5,0,1,0,0 whichever is
// passed first.
SpringEnds springEnds(const CVector& p, const CVector& q) {
    const float a[3] = {p.x + 0.0f, p.y + 0.0f, p.z + 0.0f};
    const float b[3] = {q.x + 0.0f, q.y + 0.0f, q.z + 0.0f};
    const bool aFirst = std::lexicographical_compare(a, a + 3, b, b + 3);
    const float* first = aFirst ? a : b;
    const float* second = aFirst ? b : a;
    return {{first[0], first[1], first[2], second[0], second[1], second[2]}};
}

bool finiteVector(const CVector& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

bool withinReach(const CVector& p) {
    return std::fabs(p.x) <= bodyReach && std::fabs(p.y) <= bodyReach && std::fabs(p.z) <= bodyReach;
}

// What the next step reads of a point. Its normal, which the drawing reads, is finite with its
// velocity: a normal that is not makes the gas's push on the point, and so its velocity, not finite.
bool steady(const CSoftVertex& vertex) { return withinReach(vertex.position) && finiteVector(vertex.velocity); }

CAscReader readMesh(const char* meshPath) {
    CAscReader reader(meshPath);
    reader.readVertices();
    reader.readFaces();
    return reader;
}

}  // namespace

CSoftObject::CSoftObject(CVector gravity, CVector offset, float scale, float mass,
                         float stiffness, float damping, const char* meshPath)
    : CSoftObject(gravity, offset, scale, mass, stiffness, damping, readMesh(meshPath)) {}

CSoftObject::CSoftObject(CVector gravity, CVector offset, float scale, float mass,
                         float stiffness, float damping, const CAscReader& reader)
    : gravity(gravity) {
    build(offset, scale, mass, stiffness, damping, reader);
}

void CSoftObject::build(CVector offset, float scale, float mass, float stiffness, float damping,
                        const CAscReader& reader) {
    vertices.reserve(reader.vertexCount);
    for (int i = 0; i < reader.vertexCount; i++) {
        const float* xyz = &reader.coordinates[3 * i];
        CSoftVertex vertex;
        vertex.mass = mass;
        vertex.inverseMass = mass != 0 ? 1 / mass : 0;
        vertex.position = CVector(xyz[0], xyz[1], xyz[2]) * scale + offset;
        vertices.push_back(vertex);
    }
    // Reserved now so that the two-stage step never allocates.
    savedVertices.reserve(vertices.size());

    triangles.reserve(reader.faceCount);
    for (int i = 0; i < reader.faceCount; i++) {
        const int* abc = &reader.faceIndices[3 * i];
        // Pointers are taken only now that vertices is complete: adding one later could move the
        // storage and leave them dangling.
        triangles.push_back({&vertices[abc[0]], &vertices[abc[1]], &vertices[abc[2]], CVector(), 0});
    }

    std::unordered_set<SpringEnds, SpringEndsHash> joined;
    for (const CTriangle& triangle : triangles) {
        CSoftVertex* edges[3][2] = {{triangle.vertexA, triangle.vertexB},
                                    {triangle.vertexB, triangle.vertexC},
                                    {triangle.vertexC, triangle.vertexA}};
        for (auto& edge : edges) {
            CSoftVertex* p = edge[0];
            CSoftVertex* q = edge[1];
            float restLength = length(p->position - q->position);
            // An edge shared by two faces gets a spring the first time only: two triangles forming
            // a square have six sides but five springs. The springs keep the order of the faces,
            // which fixes the order of summing their forces.
            if (!joined.insert(springEnds(p->position, q->position)).second) continue;
            // The tolerance equals the rest length, up to rounding: a spring of rest length 2 is
            // corrected only beyond length 4.
            springs.push_back({p, q, stiffness, damping, restLength, restLength * 100 / 100});
        }
    }
}

void CSoftObject::computeCentre() {
    // An empty body has no centroid; the origin keeps the other body's attraction finite.
    if (vertices.empty()) {
        centre = CVector();
        return;
    }
    CVector sum;
    for (const CSoftVertex& vertex : vertices) sum = sum + vertex.position;
    float f = static_cast<float>(1.0 / vertices.size());
    centre = sum * f;
}

// Each loop finishes over the whole body before the next, as the pressure needs the complete
// volume and every face's share in the vertex normals.
void CSoftObject::computeForces() {
    for (CSoftVertex& vertex : vertices) vertex.force = CVector();
    for (CSoftVertex& vertex : vertices) vertex.force = vertex.force + vertex.mass * gravity;

    for (CSpring& spring : springs) spring.applyForce();

    for (CTriangle& triangle : triangles) {
        triangle.vertexA->normal = CVector();
        triangle.vertexB->normal = CVector();
        triangle.vertexC->normal = CVector();
    }
    for (CTriangle& triangle : triangles) {
        CVector e1 = triangle.vertexA->position - triangle.vertexB->position;
        CVector e2 = triangle.vertexA->position - triangle.vertexC->position;
        CVector n = cross(e1, e2);
        // Taken before normalise makes the length 1: legs of 3 and 4 at a right angle give 12. A
        // face without area adds neither volume nor pressure.
        triangle.twiceArea = length(n);
        normalise(n);
        triangle.normal = n;
        CVector share = triangle.normal * normalShare;
        triangle.vertexA->normal = triangle.vertexA->normal + share;
        triangle.vertexB->normal = triangle.vertexB->normal + share;
        triangle.vertexC->normal = triangle.vertexC->normal + share;
    }

    // Divergence theorem over the faces, in double and narrowed after every face.
    float sum = 0;
    for (const CTriangle& triangle : triangles) {
        // A unit cube from x = 0 to 1 has two triangles at x = 1, each giving 3 x 0.333 x 1 x 1 =
        // 0.999, and the others give 0. The sum, 1.998, is about twice the volume; the pressure
        // uses twiceArea as well, so the twos cancel.
        float s = (triangle.vertexB->position.x + triangle.vertexA->position.x) +
                  triangle.vertexC->position.x;
        sum = static_cast<float>(double(sum) + double(s) * volumeFactor *
                                                   double(triangle.normal.x) *
                                                   double(triangle.twiceArea));
    }
    volume = sum;
    // A flat (or vanishing) body has no inside to push out: no pressure rather than infinity.
    inverseVolume = 1 / volume;
    if (!std::isfinite(inverseVolume)) inverseVolume = 0;

    for (CTriangle& triangle : triangles) {
        for (CSoftVertex* vertex : {triangle.vertexA, triangle.vertexB, triangle.vertexC}) {
            // Pushes along the vertex's summed normal, not the face's own, once for each face that
            // meets there.
            vertex->force = vertex->force +
                            (((vertex->normal * triangle.twiceArea) * pressure) * inverseVolume) *
                                pressureShare;
        }
    }

    for (CSoftVertex& vertex : vertices) {
        CVector d = vertex.position - centre;
        CVector r = attractionStrength * d;
        // With r being 6 x distance long, the pull falls with the square of the distance, whatever
        // the mass: at distance 2 it is 12 x 0.125 = 1.5.
        float k = static_cast<float>(1.0 / std::pow(double(length(d)), 3));
        // On (or so near) the centre that the pull has no direction or no finite size: no pull.
        if (!std::isfinite(k)) continue;
        vertex.force = vertex.force - r * k;
    }
}

void CSoftObject::integrate(int mode, float dt) {
    if (mode == explicitMode) {
        explicitStep(dt);
    } else if (mode == twoStageMode) {
        twoStageStep(dt);
    } else {
        tolerancePass();
    }
}

void CSoftObject::explicitStep(float dt) {
    // The position uses the new velocity: from rest, force 2, mass 1 and dt 0.1 give velocity 0.2
    // and a move of 0.02.
    for (CSoftVertex& vertex : vertices) {
        vertex.deltaVelocity = (vertex.force * vertex.inverseMass) * dt;
        vertex.velocity = vertex.velocity + vertex.deltaVelocity;
        vertex.deltaPosition = vertex.velocity * dt;
        vertex.position = vertex.position + vertex.deltaPosition;
    }
    tolerancePass();
}

// Predictor-corrector: a trial explicit step, forces there, then one step from the saved state
// with the mean of the two forces. Expects computeForces to have run on the current state.
void CSoftObject::twoStageStep(float dt) {
    savedVertices = vertices;
    explicitStep(dt);
    computeForces();
    float halfStep = dt * 0.5f;
    for (size_t i = 0; i < vertices.size(); i++) {
        CSoftVertex& vertex = vertices[i];
        const CSoftVertex& saved = savedVertices[i];
        vertex.velocity = saved.velocity;
        vertex.position = saved.position;
        vertex.velocity =
            vertex.velocity + (halfStep * (saved.force + vertex.force)) * vertex.inverseMass;
        vertex.position = vertex.position + vertex.velocity * dt;
        if (vertex.position.y < floorHeight) {
            vertex.position.y = floorHeight;
            vertex.velocity = vertex.velocity * floorRestitution;
        }
    }
    tolerancePass();
    holdIfOutOfReach();
}

// The saved state lies within reach (every state the body takes does), so its normals, those of
// its own force pass, are finite.
void CSoftObject::holdIfOutOfReach() {
    if (std::all_of(vertices.begin(), vertices.end(), steady)) return;
    vertices = savedVertices;
    for (CSoftVertex& vertex : vertices) vertex.velocity = CVector();
}

// A single sweep in spring order: each correction moves ends that later springs then measure, so
// an earlier spring may be stretched again. Velocities stay unchanged.
void CSoftObject::tolerancePass() {
    for (CSpring& spring : springs) spring.enforceTolerance();
}

void CSpring::applyForce() {
    CVector d = vertexA->position - vertexB->position;
    float len = length(d);
    CVector f;
    if (len != 0) {
        CVector dv = vertexA->velocity - vertexB->velocity;
        // The speed at which the ends separate, times damping: positive when they move apart,
        // which strengthens the pull. Ends at one point have no direction, so they get no force.
        float damper = (dot(dv, d) * damping) / len;
        float magnitude = (len - restLength) * stiffness + damper;
        f = (d * (1 / len)) * magnitude;
    }
    vertexA->force = vertexA->force + (-1.0f * f);
    vertexB->force = vertexB->force + (1.0f * f);
}

// Pulls the ends of an over-stretched spring together, half the excess at each movable end.
void CSpring::enforceTolerance() {
    CVector d = vertexA->position - vertexB->position;
    float len = length(d);
    float excess = std::fabs(len - restLength);
    // Written so that a NaN length also returns. Rest length 2, tolerance 2 and length 5 leave an
    // excess of 1, so each movable end moves 0.5.
    if (!(excess > tolerance)) return;
    excess = excess - tolerance;
    normalise(d);
    CVector c = d * (excess * toleranceCorrectionShare);
    if (vertexA->mass != 0) vertexA->position = vertexA->position - c;
    if (vertexB->mass != 0) vertexB->position = vertexB->position + c;
}

// The soft bodies' three-float vector: points, velocities, forces and normals.
// Everything is single precision and written out term by term, so that the bodies move the
// same way whatever the compiler: keep the orders of summation as they are.
#pragma once
#include <cmath>

struct CVector {
    float x, y, z;

    CVector() : x(0), y(0), z(0) {}
    CVector(float x, float y, float z) : x(x), y(y), z(z) {}
    CVector(const CVector&) = default;

    // Copies the three floats; deliberately not chainable.
    void operator=(const CVector& b) {
        x = b.x;
        y = b.y;
        z = b.z;
    }

    CVector operator+(const CVector& b) const { return CVector(x + b.x, y + b.y, z + b.z); }
    CVector operator-(const CVector& b) const { return CVector(x - b.x, y - b.y, z - b.z); }
    CVector operator*(float s) const { return CVector(x * s, y * s, z * s); }

    // All three pairs compare equal: a NaN component never does, -0 equals 0.
    bool operator==(const CVector& b) const { return x == b.x && y == b.y && z == b.z; }
};

inline CVector operator*(float s, const CVector& a) { return CVector(s * a.x, s * a.y, s * a.z); }

inline float dot(const CVector& a, const CVector& b) { return (a.y * b.y + a.x * b.x) + a.z * b.z; }

inline CVector cross(const CVector& a, const CVector& b) {
    return CVector(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}

inline float length(const CVector& v) { return std::sqrt(dot(v, v)); }

// Scales v to unit length with one reciprocal; a zero vector stays as it is.
inline void normalise(CVector& v) {
    float len = length(v);
    if (len == 0) return;
    v = v * (1.0f / len);
}

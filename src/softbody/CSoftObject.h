// A gas-filled mass-spring body made from a closed triangle mesh: every vertex a mass point,
// every distinct edge a damped spring, every face a triangle through which the enclosed gas
// pushes outward. Built once from the mesh file; stepped each soft-body frame (computeCentre,
// computeForces, integrate) and drawn from its triangles by the soft-body scene.
#pragma once
#include <vector>

#include "softbody/CVector.h"

class CAscReader;

// How far from the origin a body's points may lie: within it the squares in a face's area fit a
// float, so every force pass on a body there has finite normals. A step that would carry a point
// beyond it, or out of finite space, is not taken (see integrate).
constexpr float bodyReach = 1e9f;

struct CSoftVertex {
    float mass;
    float inverseMass;  // 0 for a massless point, which then never moves
    CVector position;
    CVector velocity;
    CVector force;
    CVector normal;  // a third of each adjacent face's unit normal, summed; not unit length
    CVector deltaPosition;
    CVector deltaVelocity;
};

struct CSpring {
    CSoftVertex* vertexA;
    CSoftVertex* vertexB;
    float stiffness;
    float damping;
    float restLength;
    float tolerance;  // stretch beyond restLength left uncorrected by the tolerance pass

    void applyForce();
    void enforceTolerance();
};

struct CTriangle {
    CSoftVertex* vertexA;
    CSoftVertex* vertexB;
    CSoftVertex* vertexC;
    CVector normal;   // unit normal of (A - B) x (A - C)
    float twiceArea;  // length of (A - B) x (A - C)
};

class Drawable {
public:
    virtual void render() {}
};

class CSoftObject : public Drawable {
public:
    CSoftObject(CVector gravity, CVector offset, float scale, float mass, float stiffness,
                float damping, const char* meshPath);
    // From a mesh already read (both lists).
    CSoftObject(CVector gravity, CVector offset, float scale, float mass, float stiffness,
                float damping, const CAscReader& mesh);
    // Springs and triangles point into this body's own vertices.
    CSoftObject(const CSoftObject&) = delete;
    CSoftObject& operator=(const CSoftObject&) = delete;

    void computeCentre();
    void computeForces();
    // The modes of integrate(); any other value makes only the tolerance pass, like toleranceOnlyMode.
    // A two-stage step that would leave a point out of finite space or beyond bodyReach (an
    // open mesh, a volume near zero) is undone: the body stands where it stood, at rest.
    enum IntegrationMode : int { explicitMode = 0, twoStageMode = 1, toleranceOnlyMode = 2 };
    void integrate(int mode, float dt);

    CVector gravity;
    float volume = 0;
    float inverseVolume = 0;
    float pressure = 426320;
    std::vector<CSoftVertex> savedVertices;
    std::vector<CSoftVertex> vertices;
    std::vector<CSpring> springs;
    std::vector<CTriangle> triangles;
    CVector centre;  // the point every vertex is attracted to: the other body's centroid

private:
    void build(CVector offset, float scale, float mass, float stiffness, float damping,
               const CAscReader& mesh);
    void explicitStep(float dt);
    void twoStageStep(float dt);
    void holdIfOutOfReach();
    void tolerancePass();
};

/*
 * Checks the motion of two soft bodies, from single spring forces up to the whole run of the show.
 * A step is a force pass followed by integrate, whose mode selects the explicit step, the
 * two-stage step or the tolerance pass alone. stepSoftBodies joins this for a pair: it exchanges
 * their centres so that each is pulled towards the other, steps both, and then draws the pressures
 * for the next frame. The small tests set positions, velocities and centres by hand so that the
 * expected numbers can be worked out on paper. Many comparisons are exact, so a changed order of
 * float operations can fail them.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "show_random.h"
#include "softbody/soft_frame.h"
#include "softbody_fixtures.h"

namespace {

bool isFinite(const CVector& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

// One NaN or infinity in a position or velocity is enough to fail, so this catches a division by
// zero that has spread through the springs.
bool allFinite(const CSoftObject& body) {
    for (const CSoftVertex& vertex : body.vertices)
        if (!isFinite(vertex.position) || !isFinite(vertex.velocity)) return false;
    return true;
}

// Worked out from the positions because body.centre holds the other body's centre after
// stepSoftBodies. The body must have vertices: with none, zero times 1 / 0 gives NaN.
CVector centroid(const CSoftObject& body) {
    CVector sum;
    for (const CSoftVertex& vertex : body.vertices) sum = sum + vertex.position;
    return sum * (1.0f / body.vertices.size());
}

// Mean distance of the vertices from their own centroid, so it measures swelling and shrinking and
// ignores where the body has moved.
float meanRadius(const CSoftObject& body) {
    CVector middle = centroid(body);
    double sum = 0;
    for (const CSoftVertex& vertex : body.vertices) sum += length(vertex.position - middle);
    return float(sum / body.vertices.size());
}

TEST(SoftBodyFrame, FirstFrameSetsThePressuresOfTheNext) {
    MeshBody a(softbodyFixture("tetrahedron.asc"), CVector(2, 0, 0));
    MeshBody b(softbodyFixture("tetrahedron.asc"), CVector(-2, 0, 0));
    float pressurePhase = 0.01f;
    ShowRandom random(1001);
    stepSoftBodies(a, b, 0.001f, pressurePhase, random);
    // The phase moves on by 0.05 per call, here from 0.01 to 0.06.
    EXPECT_EQ(pressurePhase, 0.06f);
    // Both pressures depend on the seed 1001 and on the order of the draws, so an extra or swapped
    // draw shows up here.
    EXPECT_NEAR(a.pressure, 412.98f, 0.01f);
    EXPECT_NEAR(b.pressure, 2388.15f, 0.01f);
}

// The first soft-body frame steps both bodies at the starting pressure 426320 and only
// then draws the next pair: the same as stepping them by hand at 426320.
TEST(SoftBodyFrame, FirstFrameStepsAtTheStartingPressure) {
    MeshBody a(softbodyFixture("tetrahedron.asc"), CVector(2, 0, 0));
    MeshBody b(softbodyFixture("tetrahedron.asc"), CVector(-2, 0, 0));
    MeshBody handA(softbodyFixture("tetrahedron.asc"), CVector(2, 0, 0));
    MeshBody handB(softbodyFixture("tetrahedron.asc"), CVector(-2, 0, 0));
    // Both bodies come from the same mesh and would otherwise have equal centres, in which case
    // leaving out the exchange of centres would go unnoticed.
    for (CSoftVertex& vertex : b.vertices) vertex.position = vertex.position + CVector(-3, 0, 0);
    for (CSoftVertex& vertex : handB.vertices) vertex.position = vertex.position + CVector(-3, 0, 0);
    ASSERT_EQ(a.pressure, 426320.f);
    ASSERT_EQ(b.pressure, 426320.f);

    float pressurePhase = 0.01f;
    ShowRandom random(1001);
    stepSoftBodies(a, b, 0.001f, pressurePhase, random);

    handA.computeCentre();
    handB.computeCentre();
    // Both centres must be known before either is overwritten. Afterwards each body holds the
    // point it is attracted to, which is the middle of the other one.
    const CVector centreOfA = handA.centre;
    handA.centre = handB.centre;
    handB.centre = centreOfA;
    handA.computeForces();
    handA.integrate(CSoftObject::twoStageMode, 0.001f);
    handB.computeForces();
    handB.integrate(CSoftObject::twoStageMode, 0.001f);
    for (size_t i = 0; i < a.vertices.size(); ++i) {
        // The comparison is exact because both sides should run the same float operations in the
        // same order.
        EXPECT_TRUE(a.vertices[i].position == handA.vertices[i].position) << i;
        EXPECT_TRUE(b.vertices[i].position == handB.vertices[i].position) << i;
    }
    EXPECT_NE(a.pressure, 426320.f);
}

TEST(SoftBodyFrame, DrawsExactlyTwoNumbersAndNeverReseeds) {
    // A second generator with the same seed gives the expected sequence without touching the one
    // under test.
    ShowRandom fresh(1001);
    int sequence[6];
    for (int& draw : sequence) draw = fresh.next();

    MeshBody a(softbodyFixture("tetrahedron.asc"), CVector(2, 0, 0));
    MeshBody b(softbodyFixture("tetrahedron.asc"), CVector(-2, 0, 0));
    float pressurePhase = 0.01f;
    ShowRandom random(1001);
    stepSoftBodies(a, b, 0.001f, pressurePhase, random);
    stepSoftBodies(a, b, 0.001f, pressurePhase, random);
    // A pause between the windows leaves generator and phase where they stood.
    EXPECT_EQ(random.next(), sequence[4]);
    // The addition is done in double and rounded back to float after each call, so the expected
    // value starts from the already rounded 0.06f.
    EXPECT_EQ(pressurePhase, float(double(0.06f) + 0.05));
}

TEST(SoftBodyFrame, EachBodyIsPulledTowardsTheOther) {
    MeshBody a(softbodyFixture("zero_faces.asc"), CVector(), 1.0f, 1.0f);  // (0,0,0), (2,0,0)
    MeshBody b(softbodyFixture("zero_faces.asc"), CVector(), 1.0f, 1.0f);
    for (CSoftVertex& vertex : b.vertices) vertex.position = vertex.position + CVector(0, 10, 0);
    float pressurePhase = 0.01f;
    ShowRandom random;
    stepSoftBodies(a, b, 0.001f, pressurePhase, random);
    // The two vertices average to (1,0,0) for a and, after the shift, to (1,10,0) for b. The
    // centres are found exchanged, and with no gravity given the velocities along y come from the
    // pull.
    EXPECT_TRUE(a.centre == CVector(1, 10, 0));
    EXPECT_TRUE(b.centre == CVector(1, 0, 0));
    EXPECT_GT(a.vertices[0].velocity.y, 0);
    EXPECT_LT(b.vertices[0].velocity.y, 0);
}

// One step on hand-made bodies of mass 1 with dt 0.5 (one vertex) or 0.1 (a spring).
// The lone vertex starts on the point it is attracted to (no pull there) with velocity 1
// and gravity 2 along x: after the trial step it sits 1 away and feels 2 - 6 = -4.
// The spring (rest 1, stiffness 10, no damping) is stretched to 2: 10 at the start, 8 at the
// trial state. Mode 1 takes the mean of the two forces: "first only" or "trial only"
// would give 2 / 1 and -1 / -0.5 for the vertex, 1.0 / 0.1 and 0.8 / 0.08 for the spring.
TEST(CSoftObjectStep, ExplicitAndTwoStageStepArithmetic) {
    // Vertex, explicit: v = 1 + 0.5 x 2 = 2, then x = 0.5 x 2 = 1. Two-stage: the mean force is (2
    // - 4) / 2 = -1, so v = 1 - 0.5 = 0.5 and x = 0.25, both counted from the starting state.
    // Spring, two-stage: the trial ends at 0.1 and 1.9 leave a stretch of 0.8 and a force of 8,
    // the mean is 9, so v = 0.9 and x = 0.09.
    struct Case {
        const char* name;
        bool spring;
        int mode;
        float x, v, force;  // of vertex 0, along x, after the step
    } cases[] = {
        {"vertex, explicit: the new velocity moves it", false, 0, 1, 2, 2},
        {"vertex, two-stage: mean of 2 and -4", false, 1, 0.25f, 0.5f, -4},
        {"spring, explicit", true, 0, 0.1f, 1, 10},
        {"spring, two-stage: mean of 10 and 8", true, 1, 0.09f, 0.9f, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        float dt = 0.5f;
        MeshBody body(softbodyFixture("one_vertex.asc"), CVector(2, 0, 0));
        body.vertices[0].position = CVector();
        body.vertices[0].velocity = CVector(1, 0, 0);
        body.centre = CVector();
        MeshBody pair(softbodyFixture("minimal.asc"));
        if (c.spring) {
            dt = 0.1f;
            pair.triangles.clear();
            // The spring holds raw pointers into pair.vertices. Shrinking the vector from three to
            // two does not move its elements, so they stay valid, whereas growing it could leave
            // them dangling. The triangles and old springs go first because they may refer to the
            // removed vertex.
            pair.springs = {{&pair.vertices[0], &pair.vertices[1], 10, 0, 1, 100}};
            pair.vertices.resize(2);
            pair.vertices[1].position = CVector(2, 0, 0);
            pair.centre = CVector(0, 1e6f, 0);  // a pull far too weak to show at these sizes
        }
        CSoftObject& subject = c.spring ? static_cast<CSoftObject&>(pair) : body;
        subject.computeForces();
        subject.integrate(c.mode, dt);
        const CSoftVertex& vertex = subject.vertices[0];
        EXPECT_FLOAT_EQ(vertex.position.x, c.x);
        EXPECT_FLOAT_EQ(vertex.velocity.x, c.v);
        EXPECT_FLOAT_EQ(vertex.force.x, c.force);  // the trial state's after mode 1
        if (c.spring) {
            // Equal masses under opposite forces move by equal amounts, so the two positions still
            // add up to 2.
            EXPECT_FLOAT_EQ(subject.vertices[1].position.x, 2 - c.x);
            EXPECT_FLOAT_EQ(subject.vertices[1].velocity.x, -c.v);
        }
    }
}

// After the two-stage step everything the force pass computes belongs to the trial state,
// not to the final positions: the scene draws with these normals.
TEST(CSoftObjectStep, TwoStageStepLeavesTheTrialStatesForcesNormalsAndVolume) {
    MeshBody body(softbodyFixture("tetrahedron.asc"), CVector(0, -3, 0));
    // Rebuilds the trial state separately: one explicit step of the same length, then a force pass
    // at the place it reached.
    MeshBody trial(softbodyFixture("tetrahedron.asc"), CVector(0, -3, 0));
    for (MeshBody* b : {&body, &trial}) {
        b->centre = CVector(5, 0, 0);
        // Moving one vertex by about 40 x 0.01 = 0.4 changes the shape as well as the place, so
        // normals and volume really differ from one state to the next.
        b->vertices[0].velocity = CVector(0, 0, 40);
    }
    body.computeForces();
    body.integrate(CSoftObject::twoStageMode, 0.01f);
    trial.computeForces();
    trial.integrate(CSoftObject::explicitMode, 0.01f);
    trial.computeForces();

    for (size_t i = 0; i < body.vertices.size(); ++i) {
        SCOPED_TRACE(i);
        // The final positions must differ from the trial ones, or the equalities below could not
        // tell the two states apart.
        EXPECT_FALSE(body.vertices[i].position == trial.vertices[i].position);
        EXPECT_TRUE(body.vertices[i].normal == trial.vertices[i].normal);
        EXPECT_TRUE(body.vertices[i].force == trial.vertices[i].force);
        EXPECT_TRUE(body.vertices[i].deltaPosition == trial.vertices[i].deltaPosition);
        EXPECT_TRUE(body.vertices[i].deltaVelocity == trial.vertices[i].deltaVelocity);
    }
    for (size_t i = 0; i < body.triangles.size(); ++i) {
        EXPECT_TRUE(body.triangles[i].normal == trial.triangles[i].normal) << i;
        EXPECT_EQ(body.triangles[i].twiceArea, trial.triangles[i].twiceArea) << i;
    }
    EXPECT_EQ(body.volume, trial.volume);
    EXPECT_EQ(body.inverseVolume, trial.inverseVolume);
    const float trialVolume = body.volume;
    body.computeForces();
    EXPECT_NE(body.volume, trialVolume);  // the final state's would differ
}

TEST(CSoftObjectStep, CentreIsTheMeanOfThePositions) {
    MeshBody body(softbodyFixture("zero_faces.asc"), CVector(), 1.0f, 1.0f);
    // A wrong starting value shows that computeCentre replaces the centre and does not add to it:
    // (0 + 2) / 2 = 1.
    body.centre = CVector(5, 5, 5);
    body.computeCentre();
    EXPECT_TRUE(body.centre == CVector(1, 0, 0));
}

// Falling at 2 for 0.1 would take y from -4.5 to -4.7. The two-stage step puts y back to -4.5 and
// multiplies the whole velocity by -0.6, so (1, -2, 0.5) becomes (-0.6, 1.2, -0.3), while x and z
// keep the distance they moved. A vertex exactly at -4.5 does not bounce. The expected y of the
// last case is written as a subtraction so that it rounds as the step does.
TEST(CSoftObjectStep, FloorStopsAndBouncesTheWholeVelocity) {
    struct Case {
        const char* name;
        int mode;
        CVector velocity;
        CVector expectedPosition, expectedVelocity;
    } cases[] = {
        {"below the floor", 1, {1, -2, 0.5f}, {0.1f, -4.5f, 0.05f}, {-0.6f, 1.2f, -0.3f}},
        {"exactly on the floor", 1, {1, 0, 0.5f}, {0.1f, -4.5f, 0.05f}, {1, 0, 0.5f}},
        {"explicit step has no floor", 0, {1, -2, 0.5f}, {0.1f, -4.5f - 0.2f, 0.05f}, {1, -2, 0.5f}},
    };
    for (const Case& c : cases) {
        // Massless, so only the set velocity moves it.
        MeshBody body(softbodyFixture("one_vertex.asc"), CVector(), 0.0f);
        CSoftVertex& vertex = body.vertices[0];
        vertex.position = CVector(0, -4.5f, 0);
        vertex.velocity = c.velocity;
        body.computeForces();
        body.integrate(c.mode, 0.1f);
        EXPECT_TRUE(vertex.position == c.expectedPosition) << c.name << " y " << vertex.position.y;
        EXPECT_TRUE(vertex.velocity == c.expectedVelocity) << c.name;
    }
}

// A spring of rest length 1 may reach length 2. At 2.5 the excess is 0.5 and each end takes half,
// giving 0.25 and 2.25. A massless end does not move and the other still takes just its own half,
// so the spring remains 2.25 long. Ends on the same point give no direction to move along and are
// left alone.
TEST(CSoftObjectStep, TolerancePassShortensOnlyOverStretchedSprings) {
    struct Case {
        const char* name;
        float endB;  // x of vertex 1; the spring (0, 1) has rest length 1
        bool massless0;
        float expected0, expected1;
    } cases[] = {
        {"stretched to 2.5", 2.5f, false, 0.25f, 2.25f},
        {"fixed end stays", 2.5f, true, 0, 2.25f},
        {"stretched to just 2", 2.0f, false, 0, 2.0f},
        {"compressed", 0.1f, false, 0, 0.1f},
        {"ends on each other", 0, false, 0, 0},
    };
    for (const Case& c : cases) {
        MeshBody body(softbodyFixture("minimal.asc"), CVector(), 1.0f, 1.0f);
        body.vertices[0].mass = c.massless0 ? 0 : 1;
        body.vertices[1].position = CVector(c.endB, 0, 0);
        // Velocity and force are set to values that would move the vertex in a full step. They
        // must come through unchanged, as this mode corrects positions only.
        body.vertices[1].velocity = CVector(7, 8, 9);
        body.vertices[1].force = CVector(1, 2, 3);
        body.integrate(CSoftObject::toleranceOnlyMode, 0.001f);
        EXPECT_EQ(body.vertices[0].position.x, c.expected0) << c.name;
        EXPECT_EQ(body.vertices[1].position.x, c.expected1) << c.name;
        // Vertex 2 stays because its distance to vertex 1, at most about 2.69, is still under
        // twice the starting 1.41.
        EXPECT_TRUE(body.vertices[2].position == CVector(0, 1, 0)) << c.name;
        EXPECT_TRUE(body.vertices[1].velocity == CVector(7, 8, 9)) << c.name;
        EXPECT_TRUE(body.vertices[1].force == CVector(1, 2, 3)) << c.name;
    }
}

// With stiffness 10, a length of 2 against rest 1 pulls A back with 10, and a length of 0.5 pushes
// it away with 5. At rest length the damping alone acts: 3 x a parting speed of 1 gives -3.
TEST(CSpring, ForceAlongTheSpringWithDamping) {
    struct Case {
        const char* name;
        CVector positionA, velocityA;
        float restLength, damping;
        CVector forceOnA;
    } cases[] = {
        {"stretched pulls together", {2, 0, 0}, {}, 1, 0, {-10, 0, 0}},
        {"compressed pushes apart", {0, 0.5f, 0}, {}, 1, 0, {0, 5, 0}},
        {"damping opposes parting", {2, 0, 0}, {1, 0, 0}, 2, 3, {-3, 0, 0}},
        {"coincident ends add nothing", {0, 0, 0}, {1, 0, 0}, 1, 3, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        // The braces zero the forces, so what is found afterwards is the spring's contribution
        // alone.
        CSoftVertex a{}, b{};
        a.position = c.positionA;
        a.velocity = c.velocityA;
        CSpring spring{&a, &b, 10, c.damping, c.restLength, c.restLength};
        spring.applyForce();
        EXPECT_TRUE(a.force == c.forceOnA) << c.name << " " << a.force.x << " " << a.force.y;
        EXPECT_TRUE(b.force == -1.0f * c.forceOnA) << c.name;
    }
}

// Reversed winding turns the sign of the computed volume, yet the force on each vertex must still
// point away from the middle. The expected size is 2 x 0.999 x 8 / 6, about 2.664.
TEST(CSoftObjectStep, VolumeAndPressurePushOutwardForEitherWinding) {
    const float tetrahedronVolume = 8.0f / 6;
    struct Case {
        const char* fixture;
        float sign;
    } cases[] = {{"tetrahedron.asc", 1}, {"tetrahedron_inverted.asc", -1}};
    for (const Case& c : cases) {
        MeshBody body(softbodyFixture(c.fixture), CVector(), 1.0f, 1.0f);
        // The pull fades with distance, so a remote centre leaves the direction of the forces to
        // the pressure.
        body.centre = CVector(100, 0, 0);
        body.computeForces();
        EXPECT_NEAR(body.volume, c.sign * 2 * 0.999f * tetrahedronVolume, 1e-5f) << c.fixture;
        EXPECT_EQ(body.inverseVolume, 1 / body.volume);
        CVector middle = centroid(body);
        for (const CSoftVertex& vertex : body.vertices)
            EXPECT_GT(dot(vertex.force, vertex.position - middle), 0) << c.fixture;
    }
}

TEST(CSoftObjectStep, UndefinedCasesStayFinite) {
    // A vertex on the attracting point feels no pull; a flat body has no pressure.
    MeshBody point(softbodyFixture("one_vertex.asc"), CVector(2, 0, 0));
    // At distance zero the pull has no direction. What remains is the gravity of 2 on mass 1.
    point.centre = point.vertices[0].position;
    point.computeForces();
    EXPECT_TRUE(point.vertices[0].force == CVector(2, 0, 0));

    MeshBody flat(softbodyFixture("minimal.asc"));
    flat.centre = CVector(0, 0, 5);
    flat.computeForces();
    EXPECT_EQ(flat.volume, 0.0f);
    // A zero volume gets an inverse of 0 instead of 1 / 0, which takes the pressure out and keeps
    // infinities from the forces.
    EXPECT_EQ(flat.inverseVolume, 0.0f);
    for (int frame = 0; frame < 10; frame++) {
        flat.computeForces();
        flat.integrate(CSoftObject::twoStageMode, 0.001f);
    }
    EXPECT_TRUE(allFinite(flat));

    MeshBody empty(softbodyFixture("one_vertex.asc"));
    // With no vertices the mean would divide by zero, so the centre has to come out as the zero
    // vector.
    empty.vertices.clear();
    empty.computeCentre();
    EXPECT_TRUE(empty.centre == CVector());
}

// Mass 0 marks a fixed point: gravity, pressure, springs and the other body's pull must not move
// it, nor may anything be divided by its mass. Twenty frames would reveal even a small drift, as
// the comparison is exact.
TEST(CSoftObjectStep, MasslessPointsStayPut) {
    MeshBody a(softbodyFixture("tetrahedron.asc"), CVector(2, 0, 0), 0.0f);
    MeshBody b(softbodyFixture("tetrahedron.asc"), CVector(-2, 0, 0));
    std::vector<CVector> start;
    for (const CSoftVertex& vertex : a.vertices) start.push_back(vertex.position);
    float pressurePhase = 0.01f;
    ShowRandom random;
    for (int frame = 0; frame < 20; frame++) stepSoftBodies(a, b, 0.001f, pressurePhase, random);
    for (size_t i = 0; i < start.size(); i++) EXPECT_TRUE(a.vertices[i].position == start[i]);
}

// Both windows of the show, 25.5 s and 4 s at one step per frame, on the show's mesh.
TEST(SoftBodyShow, BodiesPulsePartAndStayWhole) {
    std::string path = showMeshPath();
    MeshBody a(path, CVector(2, 0, 0));
    MeshBody b(path, CVector(-2, 0, 0));
    const float startRadius = meanRadius(a);
    float pressurePhase = 0.01f;
    float smallest = startRadius, largest = startRadius, longestStretch = 0;
    ShowRandom random(1001);
    // 25.5 s and 4 s at 60 frames per second are 1530 and 240 frames. Each frame advances the
    // bodies by 0.001, so they live through 1.77 units of time in all.
    for (int frame = 1; frame <= 1530 + 240; frame++) {
        stepSoftBodies(a, b, 0.001f, pressurePhase, random);
        float radius = meanRadius(a);
        smallest = std::fmin(smallest, radius);
        largest = std::fmax(largest, radius);
        // The longest length over rest length is kept across the whole run, so a brief tear in
        // mid-run is caught even if the spring recovers.
        for (const CSpring& spring : a.springs)
            longestStretch = std::fmax(longestStretch,
                                       length(spring.vertexA->position - spring.vertexB->position) /
                                           spring.restLength);
        if (frame == 1530) {
            ASSERT_TRUE(allFinite(a) && allFinite(b));
            EXPECT_GT(centroid(a).x - centroid(b).x, 2 * startRadius) << "parted by the first window's end";
        }
    }
    ASSERT_TRUE(allFinite(a) && allFinite(b));
    // Pushed apart by their gravities, held back by the pull: 2 x (a t^2 / 2) without it.
    const float freeParting = 2 * (2 * 1.77f * 1.77f / 2);
    float parting = centroid(a).x - centroid(b).x;
    EXPECT_GT(parting, 2 * startRadius);
    EXPECT_LT(parting, freeParting * 0.9f);
    EXPECT_NEAR(centroid(a).y, 0, 0.05f);
    // The gravities are opposite along x and the meshes equal, so the two centroids should stay
    // nearly mirrored about zero.
    EXPECT_NEAR(centroid(a).x, -centroid(b).x, 0.05f);
    // Breathing with the gas pressure, without tearing.
    EXPECT_GT((largest - smallest) / startRadius, 0.03f);
    EXPECT_LT((largest - smallest) / startRadius, 0.2f);
    EXPECT_LT(longestStretch, 1.2f);
    for (const CSoftObject* body : {&a, &b})
        for (const CSoftVertex& vertex : body->vertices) {
            EXPECT_LT(std::fabs(vertex.position.x), 6);
            EXPECT_LT(std::fabs(vertex.position.y), 3);
            EXPECT_LT(std::fabs(vertex.position.z), 3);
            EXPECT_LT(length(vertex.velocity), 20);
        }
}

}  // namespace

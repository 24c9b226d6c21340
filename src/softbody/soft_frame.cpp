#include "softbody/soft_frame.h"

#include <cmath>

#include "show_random.h"
#include "softbody/CSoftObject.h"

namespace {

constexpr double pressurePhaseStep = 0.05;

// r x (sin(phase x frequency) x swing + base), r a random share in 0..1.
float randomPressure(ShowRandom& random, float phase, double frequency, double swing, double base) {
    const float share = random.nextShare();
    return static_cast<float>(double(share) * (std::sin(double(phase) * frequency) * swing + base));
}

}  // namespace

void stepSoftBodies(CSoftObject& a, CSoftObject& b, float timeStep, float& pressurePhase, ShowRandom& random) {
    a.computeCentre();
    b.computeCentre();
    // Each body is pulled towards the other one.
    CVector centreOfA = a.centre;
    a.centre = b.centre;
    b.centre = centreOfA;

    a.computeForces();
    a.integrate(CSoftObject::twoStageMode, timeStep);
    b.computeForces();
    b.integrate(CSoftObject::twoStageMode, timeStep);

    // Next frame's gas pressures, a's drawn first.
    pressurePhase = static_cast<float>(double(pressurePhase) + pressurePhaseStep);
    a.pressure = randomPressure(random, pressurePhase, 4260.08, 20100, 22320);
    b.pressure = randomPressure(random, pressurePhase, 4260.07, 20400, 22620);
}

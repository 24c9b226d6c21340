// One soft-body frame: both bodies stepped once, then their next gas pressures drawn.
#pragma once

class CSoftObject;
class ShowRandom;

// Centres exchanged, forces and a two-stage step of `timeStep` for a then b, then
// `pressurePhase` advanced and two pressures drawn from `random` set (a's first).
void stepSoftBodies(CSoftObject& a, CSoftObject& b, float timeStep, float& pressurePhase, ShowRandom& random);

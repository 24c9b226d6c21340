// One soft-body frame: both bodies stepped once, then their next gas pressures drawn.
#pragma once

class CSoftObject;

// Centres exchanged, forces and a two-stage step of `timeStep` for a then b, then
// `pressurePhase` advanced and two random pressures set (a's first).
void stepSoftBodies(CSoftObject& a, CSoftObject& b, float timeStep, float& pressurePhase);

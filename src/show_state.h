// The show's program-wide state: the clock, the pass count, the soft-body windows, the flags
// and counters that the callbacks share, and the two soft bodies. All of it belongs to the
// main thread. resetShowState() puts all of it but the soft bodies (built once from the mesh
// file) back as the program starts, for whatever runs the show more than once in a process.
#pragma once

class CSoftObject;

extern float showTime;        // seconds of show time, set at the start of each update
extern float showStart;       // elapsed time when the music started; '/' lowers it
extern int stepsPerFrame;     // reaction-diffusion passes per frame
extern const float softSceneStart;  // 242.5
extern const float softSceneEnd;    // 268.0
extern int softSceneActive;   // 1 while update runs the soft-body scene
extern bool lifeReseeded;     // the smooth-life field has been seeded
extern int softRandomSeeded;  // the generator has been reseeded for the soft bodies
extern int pingPongIndex;     // which buffer of each pair the next compute pass reads
extern float pressurePhase;   // phase of the soft bodies' pressure modulation

void resetShowState();  // also restarts the show's random generator

extern CSoftObject softBodyA;
extern CSoftObject softBodyB;

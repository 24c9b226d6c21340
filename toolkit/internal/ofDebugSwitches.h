// The environment variables the layer reads, all of them, for watching a run or narrowing it:
// each is off unless set. docs/debugging.md lists the same table for readers.
// Use: if (const char* path = ofDebugSwitchValue(ofTraceSwitch)) std::fopen(path, "a");
#pragma once

struct ofDebugSwitch {
    const char* name;   // of the environment variable
    const char* value;  // what it is set to
    const char* does;
};

inline constexpr ofDebugSwitch ofTraceSwitch{
    "OF_TRACE", "a file",
    "appends a line to the file at each key press and each spectrum query, with the clocks (internal/ofTrace.h)"};
inline constexpr ofDebugSwitch ofFrameLogSwitch{
    "OF_FRAME_LOG", "a file",
    "writes one line a frame: when it began and how long its update, draw and swap took (internal/ofFrameLog.h)"};
inline constexpr ofDebugSwitch ofGLDebugSwitch{
    "OF_GL_DEBUG", "1",
    "asks for a debug context and ends the program at the first GL error, with the driver's message "
    "(always on in a Debug build; internal/ofGLDebug.h)"};
inline constexpr ofDebugSwitch ofNoAvx512Switch{
    "OF_SIMD_NO_AVX512", "1", "runs the AVX2 vector code on a machine with AVX-512 (ofVectorTargets.h)"};

inline constexpr const ofDebugSwitch* ofDebugSwitches[] = {&ofTraceSwitch, &ofFrameLogSwitch, &ofGLDebugSwitch,
                                                           &ofNoAvx512Switch};

// The variable's value when it is set and not empty, else nullptr.
const char* ofDebugSwitchValue(const ofDebugSwitch& debugSwitch);
// Whether it is set to its one value ("1" for an on/off switch).
bool ofDebugSwitchOn(const ofDebugSwitch& debugSwitch);

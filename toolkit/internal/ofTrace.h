// An opt-in record of what the layer computes, for tests that watch a running program from
// outside (tests/e2e/show_sound_test.sh). Off unless the environment variable OF_TRACE names
// a file when the first line would be written; then each line is appended to that file and
// flushed as it happens. Off, a call costs one test of a flag.
// Every line opens with its kind, the steady clock (CLOCK_MONOTONIC on Linux) and the layer's
// clock, both in seconds:
//   key MONO CLOCK CODE                  a key press, just before the program is told of it
//   spectrum MONO CLOCK FRAME L0 L1 ...  a spectrum query: the play position (in frames) it
//                                        was taken at, then the band levels it returned
// Use: if (FILE* line = ofTraceBegin("spectrum")) { std::fprintf(line, " %d", 1); ofTraceEnd(line); }
#pragma once
#include <cstdio>

// Writes the line's kind and clocks and returns the file to add fields to, or nullptr when
// tracing is off.
FILE* ofTraceBegin(const char* kind);
// Ends the line and flushes it.
void ofTraceEnd(FILE* line);

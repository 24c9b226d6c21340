// The authors' keys: every key but the space bar goes to the key log with its show time;
// '+' and '-' double or halve the field's time step and add or remove a pass per frame;
// '/' moves the show clock one second ahead.
#pragma once
#include <cstdio>

constexpr const char* keyLogPath = "file.dat";

// Appends "<key as 8-bit char> <seconds with six decimals>\n" to the log. A log that cannot
// be opened (read-only folder, full disk) is skipped: the key still acts.
void appendKeyLog(const char* path, int key, float seconds);

// Acts on one key. '+' and '-' print the new pass count on `out`.
void applyOperatorKey(int key, float& timeStep, int& passesPerFrame, float& clockStart, std::FILE* out);

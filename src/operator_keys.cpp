/*
 * Logs the operator's keys and turns three of them into changes of the caller's speed and clock
 * values.
 */
#include "operator_keys.h"

void appendKeyLog(const char* path, int key, float seconds) {
    std::FILE* log = std::fopen(path, "a");
    if (!log) return;
    std::fprintf(log, "%c %f\n", static_cast<unsigned char>(key), seconds);
    std::fclose(log);
}

void applyOperatorKey(int key, float& timeStep, int& passesPerFrame, float& clockStart, std::FILE* out) {
    switch (key) {
    case '+':
        timeStep = static_cast<float>(timeStep * 2.0);
        passesPerFrame += 1;
        std::fprintf(out, "%d\n", passesPerFrame);
        std::fflush(out);
        break;
    case '-':
        timeStep = static_cast<float>(timeStep * 0.5);
        passesPerFrame -= 1;
        std::fprintf(out, "%d\n", passesPerFrame);
        std::fflush(out);
        break;
    // Show time is elapsed time minus this start, so a start one second earlier puts the show one
    // second ahead.
    case '/': clockStart -= 1; break;
    default: break;
    }
}

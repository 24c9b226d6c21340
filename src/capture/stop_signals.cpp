/*
 * Records the latest SIGINT or SIGTERM in a flag for stopSignal() to read, since little else is
 * allowed inside a handler.
 */
#include "stop_signals.h"
#include <csignal>

namespace {
volatile std::sig_atomic_t caught = 0;

void noteSignal(int signal) { caught = signal; }
}  // namespace

void installStopSignals() {
    struct sigaction action = {};
    action.sa_handler = noteSignal;
    sigemptyset(&action.sa_mask);
    // Lets calls such as a blocked write() resume instead of failing with EINTR.
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
    sigaction(SIGTERM, &action, nullptr);
}

int stopSignal() { return caught; }

// Ctrl-C and kill during a capture: the handlers only note the signal, and the frame loop
// stops between frames so that the output is closed properly. Installed before the window
// opens, so that SDL leaves them alone.
#pragma once

void installStopSignals();
// The signal that asked to stop (SIGINT, SIGTERM), or 0.
int stopSignal();

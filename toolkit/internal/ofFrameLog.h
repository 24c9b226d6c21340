// An opt-in record of the main loop's frames, for benchmarks that watch a real run: with the
// environment variable OF_FRAME_LOG naming a file, every frame adds one line to it, "BEGIN
// WORK": the clock's seconds when the frame began and the seconds its update, draw and buffer
// swap took. Off by default: without the variable nothing is opened and nothing written. The
// file is flushed once a second of the clock, so a watcher can follow the run as it goes.
// Use: the main loop calls ofFrameLogRecord(begin, end) after each buffer swap.
#pragma once

void ofFrameLogRecord(double frameBegin, double frameEnd);

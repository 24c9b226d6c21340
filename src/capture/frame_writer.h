// Writes a capture's frames on a thread of its own, so that drawing the next frames and
// writing this one (PNG encoding, or feeding ffmpeg) overlap. A few frames wait between the
// two in a FrameQueue: memory stays flat, order is kept, nothing is dropped. The first write
// that fails stops the writer; the drawing side learns it at its next frame.
// Use: FrameWriter writer(frameBytes, depth, [&](const CapturedFrame& f, std::string& e) { ... });
//      while (unsigned char* rgb = writer.nextBuffer()) { draw into rgb; writer.submit(index, seconds); }
//      writer.finish(error);   (writes what is queued; false with the failed write's error)
#pragma once
#include "frame_queue.h"
#include "frame_sink.h"
#include <atomic>
#include <functional>
#include <string>
#include <thread>

class FrameWriter {
public:
    using WriteFrame = std::function<bool(const CapturedFrame& frame, std::string& error)>;

    FrameWriter(size_t frameBytes, int depth, WriteFrame write);
    ~FrameWriter();
    FrameWriter(const FrameWriter&) = delete;
    FrameWriter& operator=(const FrameWriter&) = delete;

    // The buffer for the next frame, waiting while `depth` frames wait to be written; null
    // once a write has failed.
    unsigned char* nextBuffer();
    // Queues the frame drawn into the buffer nextBuffer() gave.
    void submit(int index, double trackSeconds);
    // Writes the frames queued and ends the thread; false, with the failed write's error,
    // when one failed.
    bool finish(std::string& error);
    // Frames written so far; final once finish() returned.
    int framesWritten() const { return written_; }

private:
    void writeAll();

    FrameQueue queue_;
    WriteFrame write_;
    QueuedFrame* filling_ = nullptr;
    std::string error_;  // the writer thread's until it ends
    std::atomic<int> written_{0};
    std::thread thread_;
};

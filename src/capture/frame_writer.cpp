/*
 * Runs the write callback on its own thread, fed by a FrameQueue. nextBuffer() and submit() must
 * alternate, since filling_ holds the one buffer in between, and submit() needs that buffer to be
 * non-null. A failed write closes the queue, which turns nextBuffer() null; finish() joins the
 * thread before it reads error_.
 */
#include "frame_writer.h"

// thread_ is the last member declared, so writeAll() starts with the others already built.
FrameWriter::FrameWriter(size_t frameBytes, int depth, WriteFrame write)
    : queue_(frameBytes, depth), write_(std::move(write)), thread_([this] { writeAll(); }) {}

// Destroying a joinable std::thread would terminate the program, so the queue is drained and the
// thread joined first.
FrameWriter::~FrameWriter() {
    std::string ignored;
    finish(ignored);
}

unsigned char* FrameWriter::nextBuffer() {
    filling_ = queue_.emptyFrame();
    return filling_ ? filling_->pixels.data() : nullptr;
}

void FrameWriter::submit(int index, double trackSeconds) {
    filling_->index = index;
    filling_->trackSeconds = trackSeconds;
    queue_.push(filling_);
    filling_ = nullptr;
}

bool FrameWriter::finish(std::string& error) {
    if (!thread_.joinable()) return error_.empty();
    queue_.endInput();
    thread_.join();
    if (error_.empty()) return true;
    error = error_;
    return false;
}

void FrameWriter::writeAll() {
    while (QueuedFrame* frame = queue_.pop()) {
        if (!write_({frame->pixels.data(), frame->index, frame->trackSeconds}, error_)) {
            if (error_.empty()) error_ = "frame " + std::to_string(frame->index) + " could not be written";
            queue_.close();
            return;
        }
        ++written_;
        queue_.recycle(frame);
    }
}

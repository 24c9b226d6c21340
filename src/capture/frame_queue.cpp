/*
 * Passes a fixed set of buffers round under one mutex: empty_ to the thread that fills them, full_
 * to the one that writes them, then back. Both sides wait on the same condition variable, so each
 * change notifies all waiters; waking just one could pick the wrong side.
 */
#include "frame_queue.h"

FrameQueue::FrameQueue(size_t frameBytes, int depth) : frames_(static_cast<size_t>(depth)) {
    for (QueuedFrame& frame : frames_) {
        frame.pixels.resize(frameBytes);
        // These pointers stay valid because frames_ is not resized after this.
        empty_.push_back(&frame);
    }
}

QueuedFrame* FrameQueue::emptyFrame() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return closed_ || !empty_.empty(); });
    if (closed_) return nullptr;
    QueuedFrame* frame = empty_.back();
    empty_.pop_back();
    return frame;
}

void FrameQueue::push(QueuedFrame* frame) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        full_.push_back(frame);
    }
    changed_.notify_all();
}

void FrameQueue::endInput() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        inputEnded_ = true;
    }
    changed_.notify_all();
}

QueuedFrame* FrameQueue::pop() {
    std::unique_lock<std::mutex> lock(mutex_);
    changed_.wait(lock, [&] { return closed_ || inputEnded_ || !full_.empty(); });
    // Closing gives up frames still queued, whereas after endInput() null comes only once full_
    // has drained.
    if (closed_ || full_.empty()) return nullptr;
    QueuedFrame* frame = full_.front();
    full_.pop_front();
    return frame;
}

void FrameQueue::recycle(QueuedFrame* frame) {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        empty_.push_back(frame);
    }
    changed_.notify_all();
}

void FrameQueue::close() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        closed_ = true;
    }
    changed_.notify_all();
}

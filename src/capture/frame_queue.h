// Frames on their way from the thread that draws them to the one that writes them out: a
// fixed set of frame buffers passed back and forth, so memory stays flat however far the
// writer falls behind. Frames come out in the order they went in and none is dropped: with
// every buffer queued, the drawing thread waits for the writer.
// Use (drawing thread): while (QueuedFrame* f = queue.emptyFrame()) { fill f; queue.push(f); }
//                       queue.endInput();
//     (writing thread): while (QueuedFrame* f = queue.pop()) { write f; queue.recycle(f); }
// A writer that gives up calls close(): the drawing thread's waits then return null.
#pragma once
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <mutex>
#include <vector>

struct QueuedFrame {
    std::vector<unsigned char> pixels;
    int index = 0;
    double trackSeconds = 0;
};

class FrameQueue {
public:
    // `depth` buffers of `frameBytes` each, made up front.
    FrameQueue(size_t frameBytes, int depth);

    // A buffer to fill, waiting while all are queued; null once closed.
    QueuedFrame* emptyFrame();
    void push(QueuedFrame* frame);
    // No more frames will be pushed: pop() returns null once the queue is empty.
    void endInput();

    // The oldest frame pushed, waiting for one; null when the input has ended and every frame
    // has been taken, or once closed.
    QueuedFrame* pop();
    void recycle(QueuedFrame* frame);
    // Nothing more will be taken: waits on either side return null from now on.
    void close();

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<QueuedFrame> frames_;
    std::vector<QueuedFrame*> empty_;
    std::deque<QueuedFrame*> full_;
    bool inputEnded_ = false;
    bool closed_ = false;
};

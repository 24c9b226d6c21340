// The writer thread between drawing and encoding: frames come out in order with the pixels
// they went in with, a full queue holds the drawing back rather than overwriting or dropping
// a frame, and a failed write stops both sides with its error.
#include "frame_writer.h"
#include <atomic>
#include <gtest/gtest.h>
#include <set>
#include <thread>
#include <vector>

namespace {
constexpr size_t frameBytes = 300;

// A pattern that differs from frame to frame in every byte.
unsigned char byteOf(int index, size_t at) { return static_cast<unsigned char>(index * 7 + at * 13 + 1); }

void paint(unsigned char* rgb, int index) {
    for (size_t at = 0; at < frameBytes; ++at) rgb[at] = byteOf(index, at);
}

bool paintedAs(const unsigned char* rgb, int index) {
    for (size_t at = 0; at < frameBytes; ++at)
        if (rgb[at] != byteOf(index, at)) return false;
    return true;
}

TEST(FrameQueue, OldestFirstAndTheDrawingSideGetsTheBufferGivenBack) {
    FrameQueue queue(frameBytes, 2);
    QueuedFrame* a = queue.emptyFrame();
    QueuedFrame* b = queue.emptyFrame();
    ASSERT_NE(a, b);
    queue.push(a);
    queue.push(b);
    QueuedFrame* third = nullptr;
    std::thread drawing([&] { third = queue.emptyFrame(); });
    QueuedFrame* oldest = queue.pop();
    EXPECT_EQ(oldest, a);
    queue.recycle(oldest);
    drawing.join();
    EXPECT_EQ(third, a) << "the only buffer free once the writer gave it back";
    EXPECT_EQ(queue.pop(), b);
}

TEST(FrameQueue, ClosingReleasesTheWaitsOnBothSides) {
    FrameQueue queue(frameBytes, 1);
    QueuedFrame* only = queue.emptyFrame();
    queue.push(only);
    QueuedFrame* waitedFor = only;
    std::thread drawing([&] { waitedFor = queue.emptyFrame(); });
    queue.close();
    drawing.join();
    EXPECT_EQ(waitedFor, nullptr);
    EXPECT_EQ(queue.pop(), nullptr) << "a closed queue gives nothing more, even what was queued";
}

struct Written {
    int index;
    double trackSeconds;
    bool pixelsIntact;
    const unsigned char* buffer;
};

// Draws `frames` frames into the writer as fast as it takes them; the frames drawn.
int drawInto(FrameWriter& writer, int frames, std::atomic<int>& submitted) {
    int drawn = 0;
    for (; drawn < frames; ++drawn) {
        unsigned char* rgb = writer.nextBuffer();
        if (!rgb) break;
        paint(rgb, drawn);
        writer.submit(drawn, drawn * 0.5);
        ++submitted;
    }
    return drawn;
}

TEST(FrameWriter, AFullQueueHoldsTheDrawingBackAndEveryFrameComesOutInOrder) {
    for (int depth : {1, 2, 4}) {
        constexpr int frames = 300;
        std::atomic<int> submitted{0};
        std::vector<Written> written;
        FrameWriter writer(frameBytes, depth, [&](const CapturedFrame& f, std::string&) {
            // The first write holds on until every buffer has been filled: the queue is full.
            if (f.index == 0)
                while (submitted < depth) std::this_thread::yield();
            written.push_back({f.index, f.trackSeconds, paintedAs(f.rgb, f.index), f.rgb});
            return true;
        });
        EXPECT_EQ(drawInto(writer, frames, submitted), frames);
        std::string error;
        ASSERT_TRUE(writer.finish(error)) << error;
        EXPECT_EQ(writer.framesWritten(), frames);
        ASSERT_EQ(written.size(), static_cast<size_t>(frames)) << "depth " << depth;
        std::set<const unsigned char*> buffers;
        for (int i = 0; i < frames; ++i) {
            EXPECT_EQ(written[i].index, i) << "depth " << depth;
            EXPECT_EQ(written[i].trackSeconds, i * 0.5);
            EXPECT_TRUE(written[i].pixelsIntact) << "frame " << i << " overwritten while it waited, depth " << depth;
            buffers.insert(written[i].buffer);
        }
        EXPECT_LE(buffers.size(), static_cast<size_t>(depth)) << "memory stays at the queue's depth";
    }
}

TEST(FrameWriter, AFailedWriteStopsTheDrawingAndGivesItsError) {
    struct Case {
        int depth;
        int failingFrame;
        const char* said;      // the failed write's error; empty: none given
        const char* expected;  // what finish() reports
    };
    const Case cases[] = {
        {1, 0, "ffmpeg stopped taking frames", "ffmpeg stopped taking frames"},
        {4, 0, "ffmpeg stopped taking frames", "ffmpeg stopped taking frames"},
        {1, 7, "disk full", "disk full"},
        {4, 7, "", "frame 7 could not be written"},
    };
    for (const Case& c : cases) {
        std::atomic<int> submitted{0};
        std::vector<int> written;
        FrameWriter writer(frameBytes, c.depth, [&](const CapturedFrame& f, std::string& error) {
            if (f.index == c.failingFrame) {
                error = c.said;
                return false;
            }
            written.push_back(f.index);
            return true;
        });
        // A drawing side stuck on a full queue would never come back from here.
        const int drawn = drawInto(writer, 100000, submitted);
        EXPECT_LE(drawn, c.failingFrame + 1 + c.depth) << "the drawing stops soon after the failure";
        std::string error;
        EXPECT_FALSE(writer.finish(error));
        EXPECT_EQ(error, c.expected);
        EXPECT_EQ(writer.framesWritten(), c.failingFrame);
        std::vector<int> before(static_cast<size_t>(c.failingFrame));
        for (int i = 0; i < c.failingFrame; ++i) before[i] = i;
        EXPECT_EQ(written, before) << "the frames before the failure, in order";
    }
}
}  // namespace

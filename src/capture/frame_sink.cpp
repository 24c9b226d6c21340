/*
 * Passes each frame to a PNG folder or a video encoder, as the plan copied by open() says. The
 * encoder is launched by the first write(), because the music offset is that frame's track
 * position, so setMusic() must come before it.
 */
#include "frame_sink.h"

bool FrameSink::open(const CapturePlan& plan, std::string& error) {
    plan_ = plan;
    if (plan.target == CaptureTarget::Video) return video_.prepare(plan.outPath, error);
    return folder_.open(plan.outPath, error);
}

bool FrameSink::write(const CapturedFrame& frame, std::string& error) {
    if (plan_.target == CaptureTarget::FrameDirectory)
        return folder_.write(frame.index, frame.rgb, plan_.width, plan_.height, error);
    if (!video_.started()) {
        EncoderSettings settings;
        settings.width = plan_.width;
        settings.height = plan_.height;
        settings.fps = plan_.fps;
        settings.container = plan_.container;
        settings.preset = plan_.videoPreset;
        settings.quality = plan_.videoQuality;
        settings.musicPath = musicPath_;
        settings.musicOffsetSeconds = frame.trackSeconds;
        if (!video_.start(settings, error)) return false;
    }
    // The cast comes first so that the whole product is computed in size_t: 1920 x 1080 gives
    // 6220800 bytes.
    return video_.write(frame.rgb, static_cast<size_t>(plan_.width) * plan_.height * 3, error);
}

bool FrameSink::finish(std::string& error) {
    if (plan_.target != CaptureTarget::Video) return true;
    if (video_.started()) return video_.finish(error);
    // No frame started the encoder, so there is no video to complete and this counts as success.
    video_.abandon();
    return true;
}

#include "frame_sink.h"

bool FrameSink::open(const FrameSinkDesc& desc, std::string& error) {
    desc_ = desc;
    if (desc.target == CaptureTarget::Video) return video_.prepare(desc.path, error);
    return folder_.open(desc.path, error);
}

bool FrameSink::write(const CapturedFrame& frame, std::string& error) {
    if (desc_.target == CaptureTarget::FrameDirectory)
        return folder_.write(frame.index, frame.rgb, desc_.width, desc_.height, error);
    if (!video_.started()) {
        EncoderSettings settings;
        settings.width = desc_.width;
        settings.height = desc_.height;
        settings.fps = desc_.fps;
        settings.container = desc_.container;
        settings.musicPath = musicPath_;
        settings.musicOffsetSeconds = frame.trackSeconds;
        if (!video_.start(settings, error)) return false;
    }
    return video_.write(frame.rgb, static_cast<size_t>(desc_.width) * desc_.height * 3, error);
}

bool FrameSink::finish(std::string& error) {
    if (desc_.target != CaptureTarget::Video) return true;
    if (video_.started()) return video_.finish(error);
    video_.abandon();
    return true;
}

#pragma once
/// Decodes the frames of a video file held in memory, one after the other, into pixels with
/// rows from the bottom (as textures keep them). What the file holds beyond its first video
/// stream is ignored.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/bytes.h"
#include "core/math/color.h"

namespace Engine {

class VideoDecoder {
public:
    /// Throws DataError naming `name` when the bytes hold no video stream it can decode.
    VideoDecoder(std::shared_ptr<const Bytes> bytes, std::string name);
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    int32_t width() const;
    int32_t height() const;
    /// Frames a second, as the stream gives it.
    double frameRate() const;
    /// Seconds; 0 when the file does not say.
    double length() const;
    /// The number of frames, from the length and rate when the file does not count them.
    int64_t frameCount() const;

    struct Frame {
        double time = 0;  // seconds from the start of the video
        std::vector<Color32> pixels;
    };
    /// The next frame; false at the end. A frame that fails to decode throws DataError.
    bool Next(Frame& frame);
    /// Goes back to the first frame.
    void Rewind();

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace Engine

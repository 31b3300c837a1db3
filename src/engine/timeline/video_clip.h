#pragma once
/// A video clip: the bytes of a video file (any container and codec that the decoder knows),
/// kept as they are and decoded only while a video player plays them.
#include <memory>
#include <string>

#include "core/bytes.h"
#include "engine/assets/asset.h"

namespace Engine {

class VideoClip : public Asset {
public:
    VideoClip(std::string name, Bytes bytes);
    /// Reads a file; throws IoError when it cannot.
    static std::shared_ptr<VideoClip> FromFile(const std::string& path);

    const std::shared_ptr<const Bytes>& bytes() const { return bytes_; }
    /// Where it came from, for messages: the file, or the asset's name.
    const std::string& originalPath() const { return originalPath_; }

private:
    std::shared_ptr<const Bytes> bytes_;
    std::string originalPath_;
};

/// Registers the "video" asset type and its file extensions, once.
void RegisterVideoLoaders();

}  // namespace Engine

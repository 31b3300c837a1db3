/*
 * Wraps the undecoded bytes of a video file as an asset, read from a path by FromFile or handed
 * over by the asset loader registered here. Both ways use the same constructor, which puts the
 * bytes behind a shared const pointer so that a decoder can hold on to them without a copy.
 */
#include "engine/timeline/video_clip.h"

#include <fstream>
#include <iterator>

#include "core/error.h"
#include "engine/assets/asset_loaders.h"

namespace Engine {

// originalPath_ copies the name before the body moves it away; FromFile then replaces it with the
// full path.
VideoClip::VideoClip(std::string name, Bytes bytes)
    : bytes_(std::make_shared<const Bytes>(std::move(bytes))), originalPath_(name) {
    SetName(std::move(name));
}

std::shared_ptr<VideoClip> VideoClip::FromFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw IoError("cannot open the video file " + path);
    Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t slash = path.find_last_of('/');
    const size_t dot = path.find_last_of('.');
    // "movies/intro.mp4" gives "intro". A dot in a folder's name or at the start of the file's
    // name cuts nothing, so "movies/.mp4" stays ".mp4".
    const size_t from = slash == std::string::npos ? 0 : slash + 1;
    auto clip = std::make_shared<VideoClip>(
        path.substr(from, dot != std::string::npos && dot > from ? dot - from : std::string::npos), std::move(bytes));
    clip->originalPath_ = path;
    return clip;
}

void RegisterVideoLoaders() {
    static const bool registered = [] {
        // The bytes are checked when a player opens them, so a clip that loads may still not play.
        AssetLoaders::Register("video", [](ByteSpan bytes, const AssetLoadContext& context) -> std::shared_ptr<Asset> {
            return std::make_shared<VideoClip>(context.name, Bytes(bytes.begin(), bytes.end()));
        });
        for (const char* extension : {".mp4", ".webm", ".mkv", ".y4m"})
            AssetLoaders::RegisterExtension(extension, "video");
        return true;
    }();
    (void)registered;
}

}  // namespace Engine

#pragma once
/// Helpers of the GPU skinning family: the bone texture made from its raw bytes, conversions
/// between a clip's frames and its normalised time, digests and the bone tree as text.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Engine {
class TextAsset;
class Texture2D;
}  // namespace Engine

namespace Korvane {

class OssivarAnimation;
class OssivarClip;
struct OssivarBone;

class OssivarUtil {
public:
    /// A texture of the animation's size with four half floats a pixel (the raw bytes unchanged),
    /// point-filtered, without mipmaps and not readable; none when either is missing or the bytes
    /// do not fit the size (logged).
    static std::shared_ptr<Engine::Texture2D> CreateTexture2D(const std::shared_ptr<Engine::TextAsset>& textureRawData,
                                                              const std::shared_ptr<OssivarAnimation>& anim);
    /// (int)(clamp01(t) x (length x fps - 1)); 0 without a clip.
    static int32_t NormalizeTimeToFrameIndex(const OssivarClip* clip, float normalizedTime);
    /// clamp(frame, 0, last) / last with last = (int)(length x fps) - 1; 0 without a clip, and 0
    /// for a clip of one frame, which has no last frame to divide by.
    static float FrameIndexToNormalizedTime(const OssivarClip* clip, int32_t frameIndex);
    /// The MD5 digest of the UTF-8 bytes, in upper-case hexadecimal.
    static std::string MD5(const std::string& input);
    /// The bone names from the root down to the bone, joined by "/".
    static std::string BoneHierarchyPath(const std::vector<OssivarBone>& bones, int32_t boneIndex);
    static std::string BoneHierarchyPath(const OssivarAnimation& anim, int32_t boneIndex);
    /// One bone name a line, indented by four spaces a level.
    static std::string BonesHierarchyTree(const OssivarAnimation& anim);
    /// Scenes are never saved by the client.
    static void MarkAllScenesDirty() {}
};

}  // namespace Korvane

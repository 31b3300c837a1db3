/*
 * Turns a clip's baked bytes into the bone texture, converts between normalised time and frame
 * numbers, and prints the bone list as paths or an indented tree. The functions keep no state, so
 * they can be called in any order. Missing clips and out-of-range bones give neutral results
 * instead of errors.
 */
#include "presentation/skinning/ossivar_util.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "core/format.h"
#include "engine/assets/text_asset.h"
#include "engine/render/texture.h"
#include "engine/scene/log.h"
#include "framework/util.h"
#include "presentation/skinning/ossivar_animation.h"

namespace Korvane {

namespace {

// A clip of 1.5 s at 30 fps gives floor(45) - 1 = 44. The clamp comes before the cast because
// casting a double outside the int32_t range is undefined.
int32_t LastFrameOfRange(const OssivarClip& clip) {
    const double last = std::floor(static_cast<double>(clip.length) * clip.fps) - 1;
    return std::isfinite(last) ? static_cast<int32_t>(std::clamp(last, -1.0, 1e9)) : 0;
}

void AppendTree(const OssivarAnimation& anim, int32_t index, int32_t depth, std::vector<bool>& seen, std::string& out) {
    // A broken tree may name a bone twice or run in a circle: each bone is listed once.
    if (index < 0 || index >= anim.BoneCount() || seen[static_cast<size_t>(index)]) return;
    // Marked before the children are visited, so a child that points back here stops at the check
    // above.
    seen[static_cast<size_t>(index)] = true;
    const OssivarBone& bone = anim.bones[static_cast<size_t>(index)];
    for (int32_t i = 0; i < depth; ++i)
        out += "    ";
    out += bone.name + "\n";
    for (int32_t child : bone.childrenBonesIndices)
        AppendTree(anim, child, depth + 1, seen, out);
}

}  // namespace

std::shared_ptr<Engine::Texture2D> OssivarUtil::CreateTexture2D(
    const std::shared_ptr<Engine::TextAsset>& textureRawData, const std::shared_ptr<OssivarAnimation>& anim) {
    if (!textureRawData || !anim) return nullptr;
    try {
        auto texture = std::make_shared<Engine::Texture2D>(anim->textureWidth, anim->textureHeight,
                                                           Engine::TextureFormat::RGBAHalf, false);
        texture->SetName("OssivarTextureMatrix");
        // Point sampling returns stored values as they are; filtering would blend neighbouring
        // pixels.
        texture->SetFilterMode(Engine::FilterMode::Point);
        texture->LoadRawTextureData(textureRawData->bytes());
        texture->Apply();
        texture->SetReadable(false);
        return texture;
    } catch (const std::exception& e) {
        Engine::Debug::LogError(
            Engine::Format("[OssivarUtil] The bone texture of '{0}' cannot be made: {1}", anim->Name(), e.what()));
        return nullptr;
    }
}

int32_t OssivarUtil::NormalizeTimeToFrameIndex(const OssivarClip* clip, float normalizedTime) {
    if (!clip) return 0;
    // NaN is caught first, since clamp would let it through to the integer cast.
    const float t = std::isnan(normalizedTime) ? 0 : std::clamp(normalizedTime, 0.0f, 1.0f);
    // The cast truncates: with 45 frames, 0.5 gives 22 and 0.99 gives 43, so frame 44 needs 1.0.
    return static_cast<int32_t>(t * (clip->length * static_cast<float>(clip->fps) - 1));
}

float OssivarUtil::FrameIndexToNormalizedTime(const OssivarClip* clip, int32_t frameIndex) {
    if (!clip) return 0;
    const int32_t last = LastFrameOfRange(*clip);
    if (last <= 0) return 0;
    return static_cast<float>(std::clamp(frameIndex, 0, last)) / static_cast<float>(last);
}

std::string OssivarUtil::MD5(const std::string& input) {
    std::string digest = Util::md5(input);
    // The unsigned char parameter matters: toupper is undefined for negative char values.
    std::transform(digest.begin(), digest.end(), digest.begin(), [](unsigned char c) { return std::toupper(c); });
    return digest;
}

std::string OssivarUtil::BoneHierarchyPath(const std::vector<OssivarBone>& bones, int32_t boneIndex) {
    std::string path;
    const auto count = static_cast<int32_t>(bones.size());
    // At most one step a bone, so that a circle of parents ends.
    for (int32_t i = boneIndex, steps = 0; i >= 0 && i < count && steps < count; ++steps) {
        const OssivarBone& bone = bones[static_cast<size_t>(i)];
        // Names are put in front while climbing: "Hand", then "Arm/Hand", then "Root/Arm/Hand". An
        // index outside the list ends the climb, so a bad start gives an empty path.
        path = path.empty() ? bone.name : bone.name + "/" + path;
        i = bone.parentBoneIndex;
    }
    return path;
}

std::string OssivarUtil::BoneHierarchyPath(const OssivarAnimation& anim, int32_t boneIndex) {
    return BoneHierarchyPath(anim.bones, boneIndex);
}

std::string OssivarUtil::BonesHierarchyTree(const OssivarAnimation& anim) {
    std::string out;
    std::vector<bool> seen(anim.bones.size(), false);
    for (int32_t i = 0; i < anim.BoneCount(); ++i) {
        // Only bones with parent -1 start a tree, so a circle that no root reaches is not listed.
        if (anim.bones[static_cast<size_t>(i)].parentBoneIndex == -1) AppendTree(anim, i, 0, seen, out);
    }
    return out;
}

}  // namespace Korvane

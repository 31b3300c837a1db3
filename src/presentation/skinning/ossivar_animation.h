#pragma once
/// The baked animation of a GPU-skinned model: its bones, its clips with the bone matrices of every
/// frame, its frame events and root motion, and what the shared resources need to draw it (the
/// bone texture's size, the bounds, the detail bands and meshes). The baking tool writes it
/// (type tag "ossivaranim", see the content guide); at run time it is read-only, apart from the
/// caches of inverse matrices and the expansion of compact frames at registration.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/enum.h"
#include "core/math/bounds.h"
#include "core/math/matrix.h"
#include "core/math/quaternion.h"
#include "engine/assets/asset.h"

namespace Engine {
class Mesh;
}

namespace Korvane {

KORVANE_ENUM(OssivarWrapMode, int32_t, Once = 0, Loop = 1);
KORVANE_ENUM(OssivarCullingMode, int32_t, AlwaysAnimate = 0, CullUpdateTransforms = 1, CullCompletely = 2);
/// Bones per vertex, a baking setting.
KORVANE_ENUM(OssivarQuality, int32_t, Bone1 = 0, Bone2 = 1, Bone4 = 2);
KORVANE_ENUM(OssivarShaderType, int32_t, Unlit = 0, URP_Role = 100);

struct OssivarBone {
    std::string name;
    std::string guid;
    /// From the mesh's space into the bone's at rest.
    Engine::Matrix4x4 bindpose;
    Engine::Matrix4x4 animationMatrix;
    int32_t parentBoneIndex = -1;
    std::vector<int32_t> childrenBonesIndices;
    /// The player keeps a joint object posed for it.
    bool isExposed = false;

    bool bindposeInvInit = false;
    Engine::Matrix4x4 bindposeInv;
    /// The inverse of the bind pose, computed on first use.
    const Engine::Matrix4x4& BindposeInv();
};

struct OssivarAnimEvent {
    int32_t frameIndex = 0;
    int32_t eventId = 0;
};

struct OssivarFrame {
    /// The compact form: matrices of the bones that matter, and the bone index of each.
    std::vector<Engine::Matrix4x4> smallMatrices;
    std::vector<int32_t> smallMatricesIndex;
    /// One skinning matrix a bone (bone pose x bind pose), built from the compact form at
    /// registration when it is empty.
    std::vector<Engine::Matrix4x4> matrices;
    /// The root's movement in this frame: a direction relative to the unit's forward axis and a
    /// length in world units; and its turn.
    Engine::Quaternion rootMotionDeltaPositionQ;
    float rootMotionDeltaPositionL = 0;
    Engine::Quaternion rootMotionDeltaRotation;

    bool rootMotionInvInit = false;
    Engine::Matrix4x4 rootMotionInv;
    /// The inverse of the root bone's matrix, computed on first use; the identity for a bone the
    /// frame does not hold.
    const Engine::Matrix4x4& RootMotionInv(int32_t rootBoneIndex);
};

class OssivarClip {
public:
    std::string name;
    float length = 0;  // seconds
    int32_t fps = 30;
    /// Anything but Loop plays as Once.
    OssivarWrapMode wrapMode = OssivarWrapMode::Once;
    /// Frame 0 up to ceil(length x fps).
    std::vector<OssivarFrame> frames;
    /// The first pixel of this clip in the bone texture.
    int32_t pixelSegmentation = 0;
    bool rootMotionEnabled = false;
    /// Looping players of this clip are offset by a random time of their own.
    bool individualDifferenceEnabled = false;
    std::vector<OssivarAnimEvent> events;
    /// The player's speed multiplier applies to this clip.
    bool hasSpeedMultiplier = false;

    bool Loops() const { return wrapMode == OssivarWrapMode::Loop; }
    /// ceil(length x fps): the index of the last frame.
    int32_t LastFrame() const;
    int32_t FrameCount() const { return static_cast<int32_t>(frames.size()); }
};

class OssivarAnimation : public Engine::Asset {
public:
    /// Resources are shared by animations of one guid.
    std::string guid;
    std::vector<OssivarBone> bones;
    int32_t rootBoneIndex = 0;
    std::vector<std::shared_ptr<OssivarClip>> clips;
    Engine::Bounds bounds;
    int32_t textureWidth = 0;  // pixels of the bone texture
    int32_t textureHeight = 0;
    /// Upper edges of the detail and culling bands, in world units.
    std::vector<float> lodDistances;
    /// Lower-detail meshes, nearest band first.
    std::vector<std::shared_ptr<Engine::Mesh>> lodMeshes;
    float sphereRadius = 1;  // of each unit's culling sphere

    int32_t BoneCount() const { return static_cast<int32_t>(bones.size()); }
    /// Pixels one frame takes in the bone texture: three rows of a matrix a bone.
    int32_t PixelsPerFrame() const { return 3 * BoneCount(); }

    /// Builds the full matrices of every frame that has only the compact form; bones without an
    /// entry keep the zero matrix.
    void ExpandCompactFrames();
    /// What keeps the data from being drawn safely, or empty: frames fewer than a clip's length
    /// asks for, bone indexes outside the bones, a clip that runs past the bone texture, texture
    /// bytes of another size, or a mesh that names a bone the animation lacks.
    std::string Fault(size_t textureBytes, const Engine::Mesh* mesh) const;
};

}  // namespace Korvane

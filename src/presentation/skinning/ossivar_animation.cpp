/*
 * Turns the compact matrices of baked frames into one full matrix per bone, and checks that bones,
 * clips, texture size and mesh agree with each other before they are drawn. ExpandCompactFrames
 * has to run before Fault, because Fault refuses a frame whose full matrices do not match the bone
 * count. Each check returns an empty string when its part holds, and otherwise a phrase that the
 * caller prefixes with the clip or frame it belongs to. The inverse matrices are computed on first
 * request and then kept in the bone or frame.
 */
#include "presentation/skinning/ossivar_animation.h"

#include <cmath>

#include "core/format.h"
#include "engine/render/mesh.h"

namespace Korvane {

namespace {

// Spelled out because a default-constructed matrix is the identity, which would leave a bone
// without an entry unmoved instead of collapsing it.
constexpr Engine::Matrix4x4 kZero{Engine::Vector4(0, 0, 0, 0), Engine::Vector4(0, 0, 0, 0), Engine::Vector4(0, 0, 0, 0),
                                  Engine::Vector4(0, 0, 0, 0)};

bool ValidBone(int32_t index, int32_t count) { return index >= 0 && index < count; }

// The index list is compared with the compact matrices even when the full ones came from the
// document; two empty lists pass.
std::string FrameFault(const OssivarFrame& frame, int32_t bones) {
    if (frame.smallMatricesIndex.size() != frame.smallMatrices.size())
        return Engine::Format("has {0} compact matrices but {1} bone indexes", frame.smallMatrices.size(),
                              frame.smallMatricesIndex.size());
    for (int32_t index : frame.smallMatricesIndex) {
        if (!ValidBone(index, bones)) return Engine::Format("names bone {0} of {1}", index, bones);
    }
    if (frame.matrices.size() != static_cast<size_t>(bones))
        return Engine::Format("holds {0} matrices for {1} bones", frame.matrices.size(), bones);
    return {};
}

std::string ClipFault(const OssivarClip& clip, const OssivarAnimation& anim) {
    if (!std::isfinite(clip.length) || clip.length < 0 || clip.fps <= 0)
        return Engine::Format("has length {0} at {1} fps", clip.length, clip.fps);
    // A clip of 0.5 s at 30 fps has last frame 15 and so needs 16 frames. Extra frames are
    // accepted, but they count towards the texture range below.
    const int64_t needed = int64_t{clip.LastFrame()} + 1;
    if (clip.FrameCount() < needed)
        return Engine::Format("has {0} frames of the {1} its length asks for", clip.FrameCount(), needed);
    for (size_t f = 0; f < clip.frames.size(); ++f) {
        if (std::string fault = FrameFault(clip.frames[f], anim.BoneCount()); !fault.empty())
            return Engine::Format("frame {0} {1}", f, fault);
    }
    // The end is exclusive, so it may equal the pixel count. With 50 bones a frame takes 150
    // pixels, and 16 frames from pixel 1000 end at 3400. The 64-bit operands keep a large start or
    // frame count from overflowing.
    const int64_t end = int64_t{clip.pixelSegmentation} + int64_t{clip.FrameCount()} * anim.PixelsPerFrame();
    if (clip.pixelSegmentation < 0 || end > int64_t{anim.textureWidth} * anim.textureHeight)
        return Engine::Format("runs from pixel {0} to {1}, past the bone texture of {2} x {3}", clip.pixelSegmentation,
                              end, anim.textureWidth, anim.textureHeight);
    return {};
}

std::string BonesFault(const OssivarAnimation& anim) {
    const int32_t count = anim.BoneCount();
    if (count == 0) return "has no bones";
    if (!ValidBone(anim.rootBoneIndex, count))
        return Engine::Format("has root bone {0} of {1}", anim.rootBoneIndex, count);
    for (const OssivarBone& bone : anim.bones) {
        // -1 marks a bone without a parent; any other value has to be an index into the bones.
        if (bone.parentBoneIndex != -1 && !ValidBone(bone.parentBoneIndex, count))
            return Engine::Format("bone '{0}' has parent {1} of {2}", bone.name, bone.parentBoneIndex, count);
        for (int32_t child : bone.childrenBonesIndices) {
            if (!ValidBone(child, count))
                return Engine::Format("bone '{0}' has child {1} of {2}", bone.name, child, count);
        }
    }
    return {};
}

std::string MeshFault(const Engine::Mesh& mesh, int32_t bones) {
    for (const Engine::BoneWeight& w : mesh.boneWeights()) {
        // All four slots are checked whatever their weights, so an unused slot must still hold a
        // valid index.
        for (int32_t index : {w.boneIndex0, w.boneIndex1, w.boneIndex2, w.boneIndex3}) {
            if (!ValidBone(index, bones))
                return Engine::Format("mesh '{0}' names bone {1} of {2}", mesh.Name(), index, bones);
        }
    }
    return {};
}

}  // namespace

const Engine::Matrix4x4& OssivarBone::BindposeInv() {
    // Set the bind pose before the first call: the flag is not cleared here, so a later change
    // would not reach the cached inverse.
    if (!bindposeInvInit) {
        bindposeInv = bindpose.inverse();
        bindposeInvInit = true;
    }
    return bindposeInv;
}

const Engine::Matrix4x4& OssivarFrame::RootMotionInv(int32_t rootBoneIndex) {
    if (!rootMotionInvInit) {
        // The first call decides which bone the cache belongs to. Later calls return the same
        // matrix whatever index they pass, so one frame must be used with one root bone.
        const bool held = rootBoneIndex >= 0 && static_cast<size_t>(rootBoneIndex) < matrices.size();
        rootMotionInv = held ? matrices[static_cast<size_t>(rootBoneIndex)].inverse() : Engine::Matrix4x4();
        rootMotionInvInit = true;
    }
    return rootMotionInv;
}

int32_t OssivarClip::LastFrame() const {
    // 1.01 s at 30 fps gives 30.3, so the last frame is 31. The cap of 1e9 keeps the cast within
    // 32 bits, and a NaN, infinite or negative product gives 0.
    const double last = std::ceil(static_cast<double>(length) * fps);
    return std::isfinite(last) && last > 0 ? static_cast<int32_t>(std::min(last, 1e9)) : 0;
}

void OssivarAnimation::ExpandCompactFrames() {
    for (const auto& clip : clips) {
        if (!clip) continue;
        for (OssivarFrame& frame : clip->frames) {
            // Frames that already have full matrices are left alone, so a second call changes
            // nothing.
            if (!frame.matrices.empty() || frame.smallMatrices.empty()) continue;
            frame.matrices.assign(bones.size(), kZero);
            // This runs before the lists are checked, so it stops at the shorter one and skips bad
            // indexes; Fault reports both afterwards. If a bone is listed twice, the later matrix
            // stays.
            const size_t n = std::min(frame.smallMatrices.size(), frame.smallMatricesIndex.size());
            for (size_t k = 0; k < n; ++k) {
                const int32_t bone = frame.smallMatricesIndex[k];
                if (ValidBone(bone, BoneCount())) frame.matrices[static_cast<size_t>(bone)] = frame.smallMatrices[k];
            }
        }
    }
}

std::string OssivarAnimation::Fault(size_t textureBytes, const Engine::Mesh* mesh) const {
    // Bones come first because the clip and mesh checks measure against their count, and the
    // texture limits come before the clips because pixel ranges are tested against that size.
    if (std::string fault = BonesFault(*this); !fault.empty()) return fault;
    if (textureWidth < 1 || textureHeight < 1 || textureWidth > 8192 || textureHeight > 8192)
        return Engine::Format("has a bone texture of {0} x {1}", textureWidth, textureHeight);
    // Eight bytes a pixel: a 64 x 32 texture has to bring exactly 16384 bytes. The limits above
    // keep the product at 512 MiB or less.
    const size_t expected = static_cast<size_t>(textureWidth) * static_cast<size_t>(textureHeight) * 8;
    if (textureBytes != expected)
        return Engine::Format("has {0} bytes of bone texture for {1} x {2} pixels ({3} bytes)", textureBytes,
                              textureWidth, textureHeight, expected);
    for (const auto& clip : clips) {
        if (!clip) return "has an empty clip";
        if (std::string fault = ClipFault(*clip, *this); !fault.empty())
            return Engine::Format("clip '{0}' {1}", clip->name, fault);
    }
    if (mesh) return MeshFault(*mesh, BoneCount());
    return {};
}

}  // namespace Korvane

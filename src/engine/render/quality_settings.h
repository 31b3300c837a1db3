#pragma once
/// The process-wide rendering quality: what the device's quality level sets and game code may
/// read or write back. Values only; the renderer samples full-size textures in any case.
#include <cstdint>

#include "core/enum.h"

namespace Engine {

/// Bones that may move one vertex.
KORVANE_ENUM(SkinWeights, int32_t, OneBone = 1, TwoBones = 2, FourBones = 4, Unlimited = 255);
KORVANE_ENUM(AnisotropicFiltering, int32_t, Disable = 0, Enable = 1, ForceEnable = 2);

struct QualitySettings {
    /// Mipmap levels dropped from every texture: 0 full size, 1 half, and so on.
    static inline int32_t masterTextureLimit = 0;
    static inline SkinWeights skinWeights = SkinWeights::FourBones;
    static inline AnisotropicFiltering anisotropicFiltering = AnisotropicFiltering::Enable;
    /// Samples per pixel: 0 (off), 2, 4 or 8.
    static inline int32_t antiAliasing = 0;
};

}  // namespace Engine

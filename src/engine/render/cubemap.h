#pragma once
/// A cube map: six square faces of one size, sampled by direction (reflections, skies). The faces
/// stay on the host, so the cube can make itself again in a new context.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/enum.h"
#include "core/math/color.h"
#include "engine/render/texture.h"

namespace Engine {

KORVANE_ENUM(CubemapFace, int32_t, PositiveX = 0, NegativeX = 1, PositiveY = 2, NegativeY = 3, PositiveZ = 4,
             NegativeZ = 5);

class Cubemap : public Texture {
public:
    /// A cube of faces `size` pixels a side, cleared to transparent black.
    explicit Cubemap(int32_t size);

    /// Takes size * size pixels for one face, rows from the bottom.
    void SetPixels32(CubemapFace face, std::vector<Color32> pixels);
    Color GetPixel(CubemapFace face, int32_t x, int32_t y) const;
    void Apply();

    uint32_t NativeTexture() override;
    bool IsCube() const override { return true; }

    /// An opaque white cube, for shaders whose cube no value names.
    static std::shared_ptr<Cubemap> whiteCube();

private:
    std::array<std::vector<Color32>, 6> faces_;
    bool dirty_ = true;
};

}  // namespace Engine

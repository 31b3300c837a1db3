#pragma once
/// A sprite: a rectangle of a texture with a pivot, measured in world units by its pixels per unit.
/// A sprite that names an atlas has no texture until that atlas binds it, and draws nothing meanwhile.
#include <cstdint>
#include <memory>
#include <string>

#include "core/math/bounds.h"
#include "core/math/rect.h"
#include "core/math/vector.h"
#include "engine/assets/asset.h"

namespace Engine {

class Texture2D;

class Sprite : public Asset {
public:
    /// `rect` in pixels of the texture, `pivot` as fractions of the rect (0.5, 0.5 is its centre).
    static std::shared_ptr<Sprite> Create(std::shared_ptr<Texture2D> texture, const Rect& rect,
                                          const Vector2& pivot = Vector2(0.5f, 0.5f), float pixelsPerUnit = 100);

    /// A sprite to be cut from the atlas of `atlasTag` under its own name, once that atlas is loaded.
    static std::shared_ptr<Sprite> FromAtlas(const std::string& name, const std::string& atlasTag);

    const std::shared_ptr<Texture2D>& texture() const { return texture_; }
    const std::string& atlasTag() const { return atlasTag_; }
    bool IsBound() const { return texture_ != nullptr; }
    /// Takes the texture, rectangle, pivot and pixels per unit of another sprite.
    void BindTo(const Sprite& image);
    /// Unique to each sprite and each binding of one, for caches of what a sprite looks like.
    uint64_t version() const { return version_; }
    const Rect& rect() const { return rect_; }
    /// The pivot in pixels from the rect's bottom left.
    Vector2 pivot() const { return Vector2(pivot_.x * rect_.width, pivot_.y * rect_.height); }
    float pixelsPerUnit() const { return pixelsPerUnit_; }
    /// The local box, in world units around the pivot.
    const Bounds& bounds() const { return bounds_; }
    /// Corners in local units (bottom left, bottom right, top right, top left) and their UVs.
    void Corners(Vector2 (&positions)[4], Vector2 (&uv)[4]) const;

private:
    std::shared_ptr<Texture2D> texture_;
    std::string atlasTag_;
    Rect rect_;
    Vector2 pivot_;
    float pixelsPerUnit_ = 100;
    uint64_t version_ = NextVersion();
    Bounds bounds_;
    Bounds MeasureBounds() const;
    static uint64_t NextVersion();
};

}  // namespace Engine

#pragma once
/// A picture control: a sprite stretched over the rectangle and tinted by the colour, or the
/// colour alone when it has no sprite. `RawImage` shows a texture (a render target, a downloaded
/// picture) through a rectangle of its uvs instead.
#include <memory>

#include "core/math/rect.h"
#include "engine/ui/controls/graphic.h"

namespace Engine {
class Sprite;
class Texture;
}  // namespace Engine

namespace Engine::UI::Controls {

class Image : public Graphic {
public:
    const std::shared_ptr<Sprite>& sprite() const { return sprite_; }
    void SetSprite(std::shared_ptr<Sprite> sprite);

protected:
    void BuildLook(Geometry& geometry, const Vector2& size, Color32 colour) override;
    bool Outdated() const override;

private:
    std::shared_ptr<Sprite> sprite_;
    uint64_t spriteVersion_ = 0;
};

class RawImage : public Graphic {
public:
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<Texture> texture);
    /// In texture space (0 to 1, origin bottom left).
    Rect uvRect() const { return uvRect_; }
    void SetUVRect(const Rect& uv);

protected:
    void BuildLook(Geometry& geometry, const Vector2& size, Color32 colour) override;

private:
    std::shared_ptr<Texture> texture_;
    Rect uvRect_{0, 0, 1, 1};
};

}  // namespace Engine::UI::Controls

/*
 * Both picture controls emit one textured quad over their whole rectangle and differ in where its
 * uvs come from. Setters mark the look dirty, and Image also watches its sprite's version, since a
 * sprite can change without a setter being called.
 */
#include "engine/ui/controls/image.h"

#include "engine/render/sprite.h"
#include "engine/render/texture.h"

namespace Engine::UI::Controls {

void Image::SetSprite(std::shared_ptr<Sprite> sprite) {
    sprite_ = std::move(sprite);
    SetDirty();
}

void Image::BuildLook(Geometry& geometry, const Vector2& size, Color32 colour) {
    Primitive p;
    Rect uv(0.5f, 0.5f, 0, 0);  // one texel of white when there is no picture
    if (sprite_ && sprite_->texture()) {
        const auto& texture = sprite_->texture();
        const auto tw = static_cast<float>(texture->width()), th = static_cast<float>(texture->height());
        const Rect& r = sprite_->rect();
        p.texture = texture;
        // Turns the sprite's pixel rectangle into uvs: x = 64 and width 32 in a texture 256 wide
        // give 0.25 and 0.125.
        if (tw > 0 && th > 0) uv = Rect(r.x / tw, r.y / th, r.width / tw, r.height / th);
    }
    p.AddQuad(Rect(0, 0, size.x, size.y), uv, colour);
    geometry.push_back(std::move(p));
    // Remembers which version was drawn, so that Outdated can ask for a rebuild once the sprite
    // moves on.
    spriteVersion_ = sprite_ ? sprite_->version() : 0;
}

bool Image::Outdated() const { return sprite_ && sprite_->version() != spriteVersion_; }

void RawImage::SetTexture(std::shared_ptr<Texture> texture) {
    texture_ = std::move(texture);
    SetDirty();
}

void RawImage::SetUVRect(const Rect& uv) {
    uvRect_ = uv;
    SetDirty();
}

void RawImage::BuildLook(Geometry& geometry, const Vector2& size, Color32 colour) {
    Primitive p;
    p.texture = texture_;
    p.AddQuad(Rect(0, 0, size.x, size.y), texture_ ? uvRect_ : Rect(0.5f, 0.5f, 0, 0), colour);
    geometry.push_back(std::move(p));
}

}  // namespace Engine::UI::Controls

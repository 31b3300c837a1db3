/*
 * Builds sprites and works out their quads. Create makes a complete sprite from a texture, while
 * FromAtlas makes one with only a name and a tag, to be filled later by BindTo. Create and BindTo
 * both end in MeasureBounds, which takes the box from Corners, so box and quad agree.
 */
#include "engine/render/sprite.h"

#include "core/error.h"
#include "engine/render/texture.h"

namespace Engine {

std::shared_ptr<Sprite> Sprite::Create(std::shared_ptr<Texture2D> texture, const Rect& rect, const Vector2& pivot,
                                       float pixelsPerUnit) {
    if (!texture) throw NullValueError("a sprite needs a texture");
    if (pixelsPerUnit <= 0) throw ArgumentError("a sprite needs positive pixels per unit");
    if (rect.x < 0 || rect.y < 0 || rect.width <= 0 || rect.height <= 0 ||
        rect.xMax() > static_cast<float>(texture->width()) || rect.yMax() > static_cast<float>(texture->height())) {
        throw ArgumentError("a sprite's rect lies outside its texture \"" + texture->Name() + "\"");
    }
    auto sprite = std::make_shared<Sprite>();
    // The name is read first, because the next line moves the texture pointer away.
    sprite->SetName(texture->Name());
    sprite->texture_ = std::move(texture);
    sprite->rect_ = rect;
    sprite->pivot_ = pivot;
    sprite->pixelsPerUnit_ = pixelsPerUnit;
    sprite->bounds_ = sprite->MeasureBounds();
    return sprite;
}

std::shared_ptr<Sprite> Sprite::FromAtlas(const std::string& name, const std::string& atlasTag) {
    if (atlasTag.empty()) throw ArgumentError("sprite \"" + name + "\" names no atlas");
    auto sprite = std::make_shared<Sprite>();
    sprite->SetName(name);
    sprite->atlasTag_ = atlasTag;
    return sprite;
}

// One counter serves all sprites and starts at 1, so a cache can use 0 for "nothing yet".
uint64_t Sprite::NextVersion() {
    static uint64_t last = 0;
    return ++last;
}

// The sprite keeps its own name and atlas tag. The new version tells caches that its look has
// changed.
void Sprite::BindTo(const Sprite& image) {
    version_ = NextVersion();
    texture_ = image.texture_;
    rect_ = image.rect_;
    pivot_ = image.pivot_;
    pixelsPerUnit_ = image.pixelsPerUnit_;
    bounds_ = MeasureBounds();
}

Bounds Sprite::MeasureBounds() const {
    if (!texture_) return Bounds();
    Vector2 p[4];
    Vector2 uv[4];
    Corners(p, uv);
    // Corners 0 and 2 are opposite, so their midpoint is the centre and their difference the full
    // size.
    const Vector2 centre = (p[0] + p[2]) * 0.5f;
    return Bounds(Vector3(centre.x, centre.y, 0), Vector3(p[2].x - p[0].x, p[2].y - p[0].y, 0));
}

void Sprite::Corners(Vector2 (&positions)[4], Vector2 (&uv)[4]) const {
    // A rect of 200 by 100 pixels at 100 per unit measures 2 by 1; with the pivot at (0.5, 0.5),
    // left is -1 and bottom -0.5, which puts the pivot at the origin.
    const float w = rect_.width / pixelsPerUnit_;
    const float h = rect_.height / pixelsPerUnit_;
    const float left = -pivot_.x * w;
    const float bottom = -pivot_.y * h;
    positions[0] = Vector2(left, bottom);
    positions[1] = Vector2(left + w, bottom);
    positions[2] = Vector2(left + w, bottom + h);
    positions[3] = Vector2(left, bottom + h);
    if (!texture_) {
        for (int i = 0; i < 4; ++i)
            positions[i] = uv[i] = Vector2();
        return;
    }
    const auto tw = static_cast<float>(texture_->width());
    const auto th = static_cast<float>(texture_->height());
    // Pixels 64 to 128 of a texture 256 wide give u from 0.25 to 0.5.
    const float u0 = rect_.x / tw;
    const float v0 = rect_.y / th;
    const float u1 = rect_.xMax() / tw;
    const float v1 = rect_.yMax() / th;
    uv[0] = Vector2(u0, v0);
    uv[1] = Vector2(u1, v0);
    uv[2] = Vector2(u1, v1);
    uv[3] = Vector2(u0, v1);
}

}  // namespace Engine

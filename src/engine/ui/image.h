#pragma once
/// An image: a texture region drawn over the object's rectangle, stretched, cut in nine with a
/// grid whose edges keep their size, or tiled; tinted by a colour and optionally filled only in
/// part (a bar that grows from one side).
#include <memory>
#include <optional>

#include "core/enum.h"
#include "core/math/color.h"
#include "engine/ui/object.h"

namespace Engine::UI {

class TextureWrapper;

KORVANE_ENUM(FillMethod, int32_t, None = 0, Horizontal = 1, Vertical = 2);

class Image : public Object {
public:
    const std::shared_ptr<TextureWrapper>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<TextureWrapper> texture);
    Color color() const { return colour_; }
    void SetColor(const Color& colour);
    /// In pixels of the texture region; none stretches the whole region.
    const std::optional<Rect>& scale9Grid() const { return grid_; }
    void SetScale9Grid(std::optional<Rect> grid);
    bool tile() const { return tile_; }
    void SetTile(bool tile);
    FillMethod fillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod method);
    /// 0 fills from the left (or top), 1 from the right (or bottom).
    int32_t fillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(int32_t origin);
    float fillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);

    void Setup(const Json& description) override;

protected:
    void BuildLook(Geometry& geometry) override;

private:
    std::shared_ptr<TextureWrapper> texture_;
    Color colour_{1, 1, 1, 1};
    std::optional<Rect> grid_;
    bool tile_ = false;
    FillMethod fillMethod_ = FillMethod::None;
    int32_t fillOrigin_ = 0;
    float fillAmount_ = 1;
};

/// Draws a texture region into a rectangle with the image's rules; shared by images and loaders.
void BuildTextureLook(Primitive& primitive, const TextureWrapper& texture, const Rect& dest, Color32 colour,
                      const std::optional<Rect>& grid, bool tile, FillMethod fill, int32_t origin, float amount);

}  // namespace Engine::UI

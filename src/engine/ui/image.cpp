/*
 * Turns a texture region into quads. BuildTextureLook tries partial fill, nine-part grid, tiling
 * and plain stretching in that order and stops at the first that applies, so a partly filled image
 * ignores its grid and tiling. All four go through AddPart, which maps fractions of the region to
 * texture coordinates. The image's setters store a value and invalidate the look, and BuildLook
 * passes the stored values on.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/ui/texture_wrapper.h"

namespace Engine::UI {

namespace {

/// A part of the texture region, by fractions from its top left, into a rectangle.
void AddPart(Primitive& p, const Rect& uv, const Rect& dest, float fx0, float fy0, float fx1, float fy1,
             Color32 colour) {
    // Drops empty parts, such as a border of no width or a fill amount of 0.
    if (dest.width <= 0 || dest.height <= 0) return;
    const float u0 = uv.x + fx0 * uv.width, u1 = uv.x + fx1 * uv.width;
    // Fractions run down while v runs up: in a region with v from 0.5 to 1, a top fraction of 0.25
    // gives 0.875.
    const float vTop = uv.yMax() - fy0 * uv.height, vBottom = uv.yMax() - fy1 * uv.height;
    p.AddQuad(dest, Rect(u0, vBottom, u1 - u0, vTop - vBottom), colour);
}

}  // namespace

void BuildTextureLook(Primitive& p, const TextureWrapper& texture, const Rect& dest, Color32 colour,
                      const std::optional<Rect>& grid, bool tile, FillMethod fill, int32_t origin, float amount) {
    p.texture = texture.nativeTexture();
    const Rect& uv = texture.uvRect();
    const float sw = texture.width(), sh = texture.height();
    if (fill != FillMethod::None) {
        // Clamped here as well as in the setter, because other callers pass their own amount.
        amount = std::clamp(amount, 0.0f, 1.0f);
        if (fill == FillMethod::Horizontal) {
            const float w = dest.width * amount;
            // The texture is cut along with the rectangle, not squeezed into it: a width of 200
            // filled to 0.25 from the right draws the last 50 pixels with fractions 0.75 to 1.
            const Rect part(origin == 0 ? dest.x : dest.xMax() - w, dest.y, w, dest.height);
            AddPart(p, uv, part, origin == 0 ? 0 : 1 - amount, 0, origin == 0 ? amount : 1, 1, colour);
        } else {
            const float h = dest.height * amount;
            const Rect part(dest.x, origin == 0 ? dest.y : dest.yMax() - h, dest.width, h);
            AddPart(p, uv, part, 0, origin == 0 ? 0 : 1 - amount, 1, origin == 0 ? amount : 1, colour);
        }
        return;
    }
    if (grid && sw > 0 && sh > 0) {
        const float gx = grid->x, gy = grid->y, right = sw - grid->xMax(), bottom = sh - grid->yMax();
        // The maximum keeps the right cut from passing the left one. With borders of 10 in a width
        // of 15 the cuts fall at 0, 10, 10 and 15, and the empty middle is dropped.
        const float xs[] = {dest.x, dest.x + gx, std::max(dest.x + gx, dest.xMax() - right), dest.xMax()};
        const float ys[] = {dest.y, dest.y + gy, std::max(dest.y + gy, dest.yMax() - bottom), dest.yMax()};
        const float us[] = {0, gx / sw, grid->xMax() / sw, 1};
        const float vs[] = {0, gy / sh, grid->yMax() / sh, 1};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                AddPart(p, uv, Rect::MinMaxRect(xs[c], ys[r], xs[c + 1], ys[r + 1]), us[c], vs[r], us[c + 1], vs[r + 1],
                        colour);
        return;
    }
    // A region without size must not get here, as a step of 0 would never end the loops.
    if (tile && sw > 0 && sh > 0) {
        for (float y = dest.y; y < dest.yMax(); y += sh) {
            const float h = std::min(sh, dest.yMax() - y);
            for (float x = dest.x; x < dest.xMax(); x += sw) {
                // The last tile is cut, not shrunk: a region 32 wide over 80 pixels draws 32, 32
                // and 16, the last sampling only its left half.
                const float w = std::min(sw, dest.xMax() - x);
                AddPart(p, uv, Rect(x, y, w, h), 0, 0, w / sw, h / sh, colour);
            }
        }
        return;
    }
    AddPart(p, uv, dest, 0, 0, 1, 1, colour);
}

void Image::SetTexture(std::shared_ptr<TextureWrapper> texture) {
    texture_ = std::move(texture);
    InvalidateLook();
}

void Image::SetColor(const Color& colour) {
    colour_ = colour;
    InvalidateLook();
}

void Image::SetScale9Grid(std::optional<Rect> grid) {
    grid_ = grid;
    InvalidateLook();
}

void Image::SetTile(bool tile) {
    tile_ = tile;
    InvalidateLook();
}

void Image::SetFillMethod(FillMethod method) {
    fillMethod_ = method;
    InvalidateLook();
}

void Image::SetFillOrigin(int32_t origin) {
    fillOrigin_ = origin;
    InvalidateLook();
}

void Image::SetFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
    InvalidateLook();
}

void Image::BuildLook(Geometry& geometry) {
    if (!texture_ || !texture_->nativeTexture()) return;
    Primitive p;
    BuildTextureLook(p, *texture_, Rect(0, 0, width(), height()), Color32(colour_), grid_, tile_, fillMethod_,
                     fillOrigin_, fillAmount_);
    geometry.push_back(std::move(p));
}

void Image::Setup(const Json& d) {
    Object::Setup(d);
    if (d.Contains("color")) SetColor(ParseColour(d["color"].AsString(), Color32(255, 255, 255, 255)));
    // The colour changes only when the description names one, but the fill settings are written
    // every time, and an unknown method means none.
    const std::string fill = d["fillMethod"].AsString("none");
    SetFillMethod(fill == "horizontal" ? FillMethod::Horizontal
                  : fill == "vertical" ? FillMethod::Vertical
                                       : FillMethod::None);
    SetFillOrigin(static_cast<int32_t>(d["fillOrigin"].AsInt(0)));
    SetFillAmount(static_cast<float>(d["fillAmount"].AsDouble(1)));
}

}  // namespace Engine::UI

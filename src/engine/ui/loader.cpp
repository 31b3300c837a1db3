/*
 * Shows one piece of content, either a texture or a built component, scaled and aligned inside the
 * loader's rectangle. A new url or texture first passes through ClearContent, and a successful
 * load ends in UpdateLayout, which computes contentRect_. BuildLook then draws a texture into that
 * rectangle, while a component is attached through its host_ link and moved and scaled instead.
 * external_ records where the texture came from, so that only textures of an external load go to
 * FreeExternal.
 */
#include "engine/ui/loader.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/resources.h"
#include "engine/render/texture.h"
#include "engine/scene/log.h"
#include "engine/ui/component.h"
#include "engine/ui/image.h"
#include "engine/ui/package.h"
#include "engine/ui/texture_wrapper.h"

namespace Engine::UI {

Loader::Loader() = default;
Loader::~Loader() = default;

// The old url stays readable while ClearContent runs, and the new one must be stored before
// LoadContent reads it. A url that failed to load is stored as well, so setting it again does not
// retry.
void Loader::SetUrl(const std::string& url) {
    if (url == url_) return;
    ClearContent();
    url_ = url;
    LoadContent();
}

void Loader::LoadContent() {
    if (url_.empty()) return;
    if (url_.starts_with("ui://")) {
        LoadFromPackage(url_);
    } else {
        LoadExternal();
    }
}

void Loader::LoadFromPackage(const std::string& itemURL) {
    const std::shared_ptr<PackageItem> item = UIPackage::GetItemByURL(itemURL);
    if (!item) {
        Debug::LogError("UI loader " + name + ": no package item " + itemURL);
        return;
    }
    if (item->type == PackageItemType::Image) {
        texture_ = item->texture();
        // The texture belongs to the package item, so it must not reach FreeExternal later.
        external_ = false;
        UpdateLayout();
        return;
    }
    // An item that does not build into a component shows nothing.
    auto built = std::dynamic_pointer_cast<Component>(item->package()->CreateObject(item->name));
    if (!built) return;
    content_ = built;
    // The component is not a child, so its parent_ stays empty. host_ is the upward link that
    // placement, event bubbling and the stage test follow instead; being weak, it makes no
    // ownership cycle with content_.
    content_->host_ = weak_from_this();
    content_->AttachSceneObject(this);
    UpdateLayout();
}

void Loader::LoadExternal() {
    auto texture = Resources::Load<Texture>(url_);
    if (!texture) {
        onExternalLoadFailed();
        return;
    }
    onExternalLoadSuccess(std::make_shared<TextureWrapper>(texture));
}

void Loader::onExternalLoadSuccess(const std::shared_ptr<TextureWrapper>& texture) {
    texture_ = texture;
    external_ = true;
    UpdateLayout();
}

// With the content already cleared, this empties contentRect_.
void Loader::onExternalLoadFailed() { UpdateLayout(); }

// Does nothing here, as ClearContent drops the loader's reference right after the call. A subclass
// that counts or caches its textures can release them in its override.
void Loader::FreeExternal(const std::shared_ptr<TextureWrapper>& /*texture*/) {}

// FreeExternal runs while texture_ still holds the texture. The host link is cut before the
// component is disposed, so nothing climbs from it to the loader any more. url_ is left for the
// caller to change.
void Loader::ClearContent() {
    if (texture_ && external_) FreeExternal(texture_);
    texture_.reset();
    external_ = false;
    if (content_) {
        content_->host_.reset();
        content_->Dispose();
        content_.reset();
    }
    InvalidateLook();
}

// The texture comes by value, so passing the loader's own texture() survives the clearing.
// Emptying url_ lets a later SetUrl load the former url again, and external_ stays false, so the
// caller's texture is not given to FreeExternal.
void Loader::SetTexture(std::shared_ptr<TextureWrapper> texture) {
    ClearContent();
    url_.clear();
    texture_ = std::move(texture);
    UpdateLayout();
}

void Loader::SetAlign(AlignType align) {
    align_ = align;
    UpdateLayout();
}

void Loader::SetVerticalAlign(VertAlignType align) {
    verticalAlign_ = align;
    UpdateLayout();
}

void Loader::SetFill(LoaderFillType fill) {
    fill_ = fill;
    UpdateLayout();
}

void Loader::SetShrinkOnly(bool on) {
    shrinkOnly_ = on;
    UpdateLayout();
}

void Loader::SetAutoSize(bool on) {
    autoSize_ = on;
    UpdateLayout();
}

// Colour is only a tint applied in BuildLook, so the look is rebuilt but no layout is needed.
void Loader::SetColor(const Color& colour) {
    colour_ = colour;
    InvalidateLook();
}

void Loader::OnSizeChanged() {
    if (!updatingLayout_) UpdateLayout();
}

void Loader::UpdateLayout() {
    float cw = 0, ch = 0;
    if (texture_) cw = texture_->width(), ch = texture_->height();
    if (content_) cw = content_->width(), ch = content_->height();
    InvalidateLook();
    // Returning here also keeps the divisions below away from a zero content size.
    if (cw <= 0 || ch <= 0) {
        contentRect_ = Rect(0, 0, 0, 0);
        return;
    }
    if (autoSize_) {
        // SetSize calls OnSizeChanged, which would start this layout again from inside itself
        // without the flag.
        updatingLayout_ = true;
        SetSize(cw, ch);
        updatingLayout_ = false;
    }
    float sx = 1, sy = 1;
    const float w = width(), h = height();
    if (!autoSize_ && fill_ != LoaderFillType::None) {
        // For content of 100 by 100 in a loader of 200 by 100 the factors are 2 and 1. Scale takes
        // 1 for both and leaves room at the sides, ScaleNoBorder takes 2 and overflows in height,
        // ScaleMatchHeight gives 1, ScaleMatchWidth gives 2, and ScaleFree keeps both and
        // stretches.
        sx = w / cw, sy = h / ch;
        switch (fill_) {
            case LoaderFillType::Scale:
                sx = sy = std::min(sx, sy);
                break;
            case LoaderFillType::ScaleMatchHeight:
                sx = sy;
                break;
            case LoaderFillType::ScaleMatchWidth:
                sy = sx;
                break;
            case LoaderFillType::ScaleNoBorder:
                sx = sy = std::max(sx, sy);
                break;
            default:
                break;
        }
        // The cap comes after the mode has picked its factors, so content is still reduced by that
        // mode but never enlarged.
        if (shrinkOnly_) sx = std::min(sx, 1.0f), sy = std::min(sy, 1.0f);
    }
    const float dw = cw * sx, dh = ch * sy;
    // Centring rounds down to whole units: 50 in a width of 101 starts at 25, not 25.5. Content
    // wider than the loader gets a negative start.
    const float x = align_ == AlignType::Center ? std::floor((w - dw) / 2) : align_ == AlignType::Right ? w - dw : 0;
    const float y = verticalAlign_ == VertAlignType::Middle   ? std::floor((h - dh) / 2)
                    : verticalAlign_ == VertAlignType::Bottom ? h - dh
                                                              : 0;
    contentRect_ = Rect(x, y, dw, dh);
    if (content_) {
        // The component keeps its own size and is scaled into place, unlike a texture, which is
        // drawn straight into contentRect_.
        content_->SetXY(x, y);
        content_->SetScale(sx, sy);
    }
}

void Loader::BuildLook(Geometry& geometry) {
    if (!texture_ || !texture_->nativeTexture() || contentRect_.width <= 0) return;
    Primitive p;
    Rect dest = contentRect_;
    std::optional<Rect> grid;
    bool tile = false;
    // The slicing grid and tiling belong to the package image, so they are looked up again by url;
    // without such an image the texture is drawn plain.
    if (const auto item = UIPackage::GetItemByURL(url_); item && item->type == PackageItemType::Image) {
        grid = item->scale9Grid;
        tile = item->tile;
    }
    BuildTextureLook(p, *texture_, dest, Color32(colour_), grid, tile, FillMethod::None, 0, 1);
    if (fill_ == LoaderFillType::ScaleNoBorder) {
        // The content covers the loader with its aspect kept: cut what lies outside.
        const Rect bounds(0, 0, width(), height());
        Primitive cut;
        cut.texture = p.texture;
        // Each triangle is clipped by itself and the resulting polygon is split into a fan from
        // its first vertex. Five corners give (0,1,2), (0,2,3) and (0,3,4), offset by first; a
        // triangle wholly cut away adds no indices.
        for (size_t t = 0; t + 2 < p.indices.size(); t += 3) {
            auto polygon = ClipPolygon(
                {p.vertices[p.indices[t]], p.vertices[p.indices[t + 1]], p.vertices[p.indices[t + 2]]}, bounds);
            const auto first = static_cast<uint32_t>(cut.vertices.size());
            cut.vertices.insert(cut.vertices.end(), polygon.begin(), polygon.end());
            for (uint32_t i = 1; i + 1 < polygon.size(); ++i)
                cut.indices.insert(cut.indices.end(), {first, first + i, first + i + 1});
        }
        p = std::move(cut);
    }
    geometry.push_back(std::move(p));
}

std::shared_ptr<Object> Loader::HitTest(const Vector2& parentPoint) {
    if (!Shown() || !touchable()) return nullptr;
    const Vector2 local = LocalPlacement().Inverse().Apply(parentPoint);
    // The content's position is in the loader's space, so it takes the local point. It is asked
    // first so that the innermost object wins, with the loader's own rectangle as the fallback.
    if (content_) {
        if (auto hit = content_->HitTest(local)) return hit;
    }
    return HitTestLocal(local) ? shared_from_this() : nullptr;
}

void Loader::Dispose() {
    if (isDisposed()) return;
    auto keep = shared_from_this();
    // Content goes before the base class disposes the loader, so a FreeExternal override still
    // finds it whole.
    ClearContent();
    Object::Dispose();
}

void Loader::Setup(const Json& d) {
    Object::Setup(d);
    const std::string fill = d["fill"].AsString("none");
    static const std::pair<const char*, LoaderFillType> fills[] = {
        {"scale", LoaderFillType::Scale},
        {"scaleMatchHeight", LoaderFillType::ScaleMatchHeight},
        {"scaleMatchWidth", LoaderFillType::ScaleMatchWidth},
        {"scaleFree", LoaderFillType::ScaleFree},
        {"scaleNoBorder", LoaderFillType::ScaleNoBorder}};
    // An unknown fill name leaves None. Fill, alignment, autoSize and shrinkOnly fall back to
    // fixed defaults when absent, unlike the fields of Object::Setup, which keep their present
    // values.
    fill_ = LoaderFillType::None;
    for (const auto& [text, type] : fills)
        if (fill == text) fill_ = type;
    const std::string align = d["align"].AsString("left");
    align_ = align == "center" ? AlignType::Center : align == "right" ? AlignType::Right : AlignType::Left;
    const std::string valign = d["verticalAlign"].AsString("top");
    verticalAlign_ = valign == "middle"   ? VertAlignType::Middle
                     : valign == "bottom" ? VertAlignType::Bottom
                                          : VertAlignType::Top;
    autoSize_ = d["autoSize"].AsBool(false);
    shrinkOnly_ = d["shrinkOnly"].AsBool(false);
    if (d.Contains("color")) colour_ = ParseColour(d["color"].AsString(), Color32(255, 255, 255, 255));
    // Comes after the other settings because SetUrl loads and lays out at once. The layout below
    // serves descriptions without a url or with the current one.
    if (d.Contains("url")) SetUrl(d["url"].AsString());
    UpdateLayout();
}

std::shared_ptr<Object> Loader::hostedContent() const { return content_; }

}  // namespace Engine::UI

#pragma once
/// A loader: shows what a url names, an image or a component of a package ("ui://" addresses) or
/// any other texture, which it loads through LoadExternal. A url change drops the old content and
/// loads the new; a game can put a loader class of its own in place for the whole UI (the object
/// factory's loader creator) and override the two loads. The content is fitted into the loader by
/// its fill mode and placed by its alignment; with autoSize the loader takes the content's size.
#include <memory>
#include <string>

#include "core/enum.h"
#include "core/math/color.h"
#include "engine/ui/object.h"
#include "engine/ui/text/text_format.h"

namespace Engine::UI {

class Component;
class TextureWrapper;

KORVANE_ENUM(LoaderFillType, int32_t, None = 0, Scale = 1, ScaleMatchHeight = 2, ScaleMatchWidth = 3, ScaleFree = 4,
             ScaleNoBorder = 5);

class Loader : public Object {
public:
    Loader();
    ~Loader() override;

    const std::string& url() const { return url_; }
    /// Nothing happens for the current url.
    virtual void SetUrl(const std::string& url);
    std::string icon() const override { return url_; }
    void SetIcon(const std::string& url) override { SetUrl(url); }

    AlignType align() const { return align_; }
    void SetAlign(AlignType align);
    VertAlignType verticalAlign() const { return verticalAlign_; }
    void SetVerticalAlign(VertAlignType align);
    LoaderFillType fill() const { return fill_; }
    void SetFill(LoaderFillType fill);
    /// Content smaller than the loader keeps its size.
    bool shrinkOnly() const { return shrinkOnly_; }
    void SetShrinkOnly(bool on);
    bool autoSize() const { return autoSize_; }
    void SetAutoSize(bool on);
    Color color() const { return colour_; }
    void SetColor(const Color& colour);

    /// The texture shown, from a package image or an external load; setting one shows it.
    const std::shared_ptr<TextureWrapper>& texture() const { return texture_; }
    void SetTexture(std::shared_ptr<TextureWrapper> texture);
    /// The component shown, for a url of a package component.
    const std::shared_ptr<Component>& component() const { return content_; }
    /// Where the content lies in the loader's space.
    const Rect& contentRect() const { return contentRect_; }

    std::shared_ptr<Object> HitTest(const Vector2& parentPoint) override;
    std::shared_ptr<Object> hostedContent() const override;
    void Dispose() override;
    void Setup(const Json& description) override;

    /// Shows an external texture; LoadExternal calls it when its load succeeds.
    virtual void onExternalLoadSuccess(const std::shared_ptr<TextureWrapper>& texture);
    /// LoadExternal calls it when its load fails: the loader shows nothing.
    virtual void onExternalLoadFailed();

protected:
    /// Loads a "ui://" item: an image shows its texture, a component is built and shown.
    virtual void LoadFromPackage(const std::string& itemURL);
    /// Loads any other url; this one takes the in-package texture resource of that path.
    virtual void LoadExternal();
    /// Lets go of an external texture when the content goes.
    virtual void FreeExternal(const std::shared_ptr<TextureWrapper>& texture);
    void LoadContent();
    void ClearContent();
    void UpdateLayout();
    void BuildLook(Geometry& geometry) override;
    void OnSizeChanged() override;

private:
    std::string url_;
    std::shared_ptr<TextureWrapper> texture_;
    std::shared_ptr<Component> content_;
    Rect contentRect_;
    Color colour_{1, 1, 1, 1};
    AlignType align_ = AlignType::Left;
    VertAlignType verticalAlign_ = VertAlignType::Top;
    LoaderFillType fill_ = LoaderFillType::None;
    bool shrinkOnly_ = false;
    bool autoSize_ = false;
    bool external_ = false;  // the texture came from LoadExternal
    bool updatingLayout_ = false;
};

}  // namespace Engine::UI

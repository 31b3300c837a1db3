#pragma once
/// A region of a native texture as the UI draws it: the texture, the region's place in texture
/// space and its size in pixels. Disposing a wrapper runs its destroy method, which by default
/// only lets go of the native texture; an owner that manages the texture elsewhere (a resource
/// cache, a render target pool) puts its own in place.
#include <functional>
#include <memory>

#include "core/delegate.h"
#include "core/math/rect.h"

namespace Engine {
class Texture;
}

namespace Engine::UI {

class TextureWrapper : public std::enable_shared_from_this<TextureWrapper> {
public:
    /// The whole texture.
    explicit TextureWrapper(std::shared_ptr<Texture> native);
    /// A region of pixels, counted from the top left of the texture's image.
    TextureWrapper(std::shared_ptr<Texture> native, const Rect& pixels);

    const std::shared_ptr<Texture>& nativeTexture() const { return native_; }
    /// In texture space: origin bottom left, 0 to 1.
    const Rect& uvRect() const { return uv_; }
    float width() const { return width_; }
    float height() const { return height_; }

    Delegate<void(std::shared_ptr<TextureWrapper>)> destroyMethod;
    void Dispose();
    bool disposed() const { return disposed_; }

private:
    std::shared_ptr<Texture> native_;
    Rect uv_{0, 0, 1, 1};
    float width_ = 0, height_ = 0;
    bool disposed_ = false;
};

}  // namespace Engine::UI

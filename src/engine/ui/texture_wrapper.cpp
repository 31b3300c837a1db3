/*
 * Maps a pixel region, or a whole texture, to the size and texture coordinates used for drawing.
 */
#include "engine/ui/texture_wrapper.h"

#include "engine/render/texture.h"

namespace Engine::UI {

TextureWrapper::TextureWrapper(std::shared_ptr<Texture> native) : native_(std::move(native)) {
    if (native_) {
        width_ = static_cast<float>(native_->width());
        height_ = static_cast<float>(native_->height());
    }
}

TextureWrapper::TextureWrapper(std::shared_ptr<Texture> native, const Rect& pixels)
    : native_(std::move(native)), width_(pixels.width), height_(pixels.height) {
    if (!native_ || native_->width() <= 0 || native_->height() <= 0) return;
    const auto tw = static_cast<float>(native_->width()), th = static_cast<float>(native_->height());
    // Turns y over: pixels (0, 0, 64, 32) of a 256 by 128 texture give (0, 0.75, 0.25, 0.25).
    uv_ = Rect(pixels.x / tw, 1 - (pixels.y + pixels.height) / th, pixels.width / tw, pixels.height / th);
}

void TextureWrapper::Dispose() {
    if (disposed_) return;
    // Set before the destroy method runs, so a nested Dispose returns at once.
    disposed_ = true;
    if (destroyMethod) {
        destroyMethod(shared_from_this());
    }
    native_.reset();
}

}  // namespace Engine::UI

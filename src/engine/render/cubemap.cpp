/*
 * Holds six faces of pixels on the host and uploads them to a GL cube texture when it is needed.
 * SetPixels32 only replaces host data and marks it dirty; NativeTexture does the upload, and Apply
 * merely brings that forward. Since the host copy stays, a texture made anew can be filled again.
 */
#include "engine/render/cubemap.h"

#include <GLES3/gl3.h>

#include <algorithm>

#include "core/error.h"
#include "core/format.h"
#include "engine/device/gpu_context.h"

namespace Engine {

Cubemap::Cubemap(int32_t size) {
    CheckTextureSize(size, size);
    width_ = height_ = size;
    // Every face gets its full size here, and SetPixels32 accepts no other, so GetPixel can index
    // without a further check. A size of 4 gives 16 pixels a face.
    for (auto& face : faces_)
        face.assign(static_cast<size_t>(size) * static_cast<size_t>(size), Color32(0, 0, 0, 0));
}

void Cubemap::SetPixels32(CubemapFace face, std::vector<Color32> pixels) {
    // A negative face turns into a huge unsigned index, so the one comparison below rejects both
    // ends.
    const auto index = static_cast<size_t>(face);
    if (index >= faces_.size()) throw ArgumentError(Format("cube map \"{0}\" has no face {1}", Name(), index));
    if (pixels.size() != faces_[index].size()) {
        throw ArgumentError(
            Format("cube map \"{0}\" takes {1} pixels a face, not {2}", Name(), faces_[index].size(), pixels.size()));
    }
    faces_[index] = std::move(pixels);
    dirty_ = true;
}

Color Cubemap::GetPixel(CubemapFace face, int32_t x, int32_t y) const {
    CheckReadable();
    const auto index = static_cast<size_t>(face);
    if (index >= faces_.size()) throw ArgumentError(Format("cube map \"{0}\" has no face {1}", Name(), index));
    // Coordinates outside the face read its nearest edge: on a face 4 wide, x 7 reads column 3.
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    return faces_[index][static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)];
}

void Cubemap::Apply() {
    // Without a graphics context nothing is uploaded; the dirty mark stays for the next
    // NativeTexture.
    if (GpuContext::Generation() != 0) NativeTexture();
}

uint32_t Cubemap::NativeTexture() {
    const bool made = EnsureTexture();
    glBindTexture(GL_TEXTURE_CUBE_MAP, texture_);
    // A newly made texture has no pixels yet. A sampling change on a mipmapped cube uploads too,
    // so that its smaller levels are built.
    if (made || dirty_ || (mipmaps_ && samplingDirty_)) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        for (size_t i = 0; i < faces_.size(); ++i) {
            // GL numbers the six face targets consecutively, so the order of CubemapFace must
            // match: index 3 is negative Y.
            glTexImage2D(static_cast<GLenum>(GL_TEXTURE_CUBE_MAP_POSITIVE_X + i), 0, GL_RGBA8, width_, height_, 0,
                         GL_RGBA, GL_UNSIGNED_BYTE, faces_[i].data());
        }
        if (mipmaps_) glGenerateMipmap(GL_TEXTURE_CUBE_MAP);
        dirty_ = false;
    }
    ApplySampling();
    return texture_;
}

std::shared_ptr<Cubemap> Cubemap::whiteCube() {
    // One cube is shared by all callers, so a change to it would show everywhere.
    static const std::shared_ptr<Cubemap> white = [] {
        auto cube = std::make_shared<Cubemap>(1);
        cube->SetName("WhiteCube");
        for (int32_t face = 0; face < 6; ++face)
            cube->SetPixels32(static_cast<CubemapFace>(face), {Color32(255, 255, 255, 255)});
        return cube;
    }();
    return white;
}

}  // namespace Engine

/*
 * Keeps images in host memory and copies them to GL when they are needed there. Setters touch only
 * host state and raise dirty_ or samplingDirty_; NativeTexture, called directly or through Apply,
 * then makes a GL name if the current context has none, uploads the pixels and sets the sampling.
 * The context's generation number tells a usable GL name from one that went with an earlier
 * context. The PNG functions flip rows on the way in and out, since image files start at the top
 * and textures at the bottom.
 */
#include "engine/render/texture.h"

#include <GLES3/gl3.h>
#include <stb_image.h>
#include <stb_image_write.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/error.h"
#include "core/format.h"
#include "engine/device/gpu_context.h"
#include "engine/scene/log.h"

namespace Engine {

namespace {

constexpr int32_t kMaxSide = 8192;  // pixels

}  // namespace

void CheckTextureSize(int32_t width, int32_t height) {
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide) {
        throw ArgumentError(Format("a texture of {0}x{1} pixels is out of range", width, height));
    }
}

namespace {

// Swaps rows in place from both ends until they meet, so flipping twice restores the image. With 5
// rows it swaps 0 with 4 and 1 with 3; row 2 stays.
void FlipRows(std::vector<Color32>& pixels, int32_t width, int32_t height) {
    const auto w = static_cast<ptrdiff_t>(width);
    for (ptrdiff_t top = 0, bottom = height - 1; top < bottom; ++top, --bottom) {
        std::swap_ranges(pixels.begin() + top * w, pixels.begin() + (top + 1) * w, pixels.begin() + bottom * w);
    }
}

/// An IEEE half float as a float.
float HalfToFloat(uint16_t h) {
    const int exponent = (h >> 10) & 0x1F;
    const float mantissa = static_cast<float>(h & 0x3FF);
    const float sign = (h & 0x8000) ? -1.0f : 1.0f;
    if (exponent == 0) return sign * std::ldexp(mantissa, -24);
    if (exponent == 31) return mantissa == 0 ? sign * INFINITY : NAN;
    // The mantissa's implied leading bit is added as 1024, and 25 is the bias 15 plus the 10
    // mantissa bits. 0x3C00 has exponent 15 and mantissa 0, so it gives 1024 * 2^-10 = 1.
    return sign * std::ldexp(mantissa + 1024, exponent - 25);
}

GLint WrapOf(TextureWrapMode mode) {
    switch (mode) {
        case TextureWrapMode::Repeat:
            return GL_REPEAT;
        case TextureWrapMode::Mirror:
            return GL_MIRRORED_REPEAT;
        default:
            return GL_CLAMP_TO_EDGE;
    }
}

}  // namespace

// ---- Texture -----------------------------------------------------------------------------------

Texture::~Texture() { FreeTexture(); }

void Texture::SetFilterMode(FilterMode mode) {
    filter_ = mode;
    samplingDirty_ = true;
}

void Texture::SetWrapMode(TextureWrapMode mode) {
    wrap_ = mode;
    samplingDirty_ = true;
}

// With mipmaps on, samplingDirty_ also makes Texture2D::NativeTexture upload again, which is what
// builds the chain for a texture already on the GPU.
void Texture::SetMipmaps(bool on) {
    mipmaps_ = on;
    samplingDirty_ = true;
}

uint32_t Texture::Target() const { return IsCube() ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D; }

void Texture::CheckReadable() const {
    if (!readable_) throw InvalidOperationError(Format("texture \"{0}\" is not readable", Name()));
}

void Texture::FreeTexture() {
    // A name from a lost context may by now belong to another texture in the new one, so it is
    // only forgotten, not deleted.
    if (texture_ && GpuContext::Alive(generation_)) glDeleteTextures(1, &texture_);
    texture_ = 0;
    generation_ = 0;
}

bool Texture::EnsureTexture() {
    if (texture_ && GpuContext::Alive(generation_)) return false;
    if (GpuContext::Generation() == 0) throw InvalidOperationError("textures need an open window");
    glGenTextures(1, &texture_);
    generation_ = GpuContext::Generation();
    // A fresh GL texture has GL's default sampling, whose minify filter wants mipmaps; unless it
    // is set again, a texture with one level is incomplete.
    samplingDirty_ = true;
    return true;
}

// Sets parameters on whatever is bound to Target(), so the caller binds the texture first.
void Texture::ApplySampling() {
    if (!samplingDirty_) return;
    const GLenum target = Target();
    // Without mipmaps, trilinear filtering samples like bilinear.
    const GLint magnify = filter_ == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
    GLint minify = magnify;
    if (mipmaps_) {
        minify = filter_ == FilterMode::Point      ? GL_NEAREST_MIPMAP_NEAREST
                 : filter_ == FilterMode::Bilinear ? GL_LINEAR_MIPMAP_NEAREST
                                                   : GL_LINEAR_MIPMAP_LINEAR;
    }
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, minify);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, magnify);
    glTexParameteri(target, GL_TEXTURE_WRAP_S, IsCube() ? GL_CLAMP_TO_EDGE : WrapOf(wrap_));
    glTexParameteri(target, GL_TEXTURE_WRAP_T, IsCube() ? GL_CLAMP_TO_EDGE : WrapOf(wrap_));
    samplingDirty_ = false;
}

// ---- Texture2D ---------------------------------------------------------------------------------

Texture2D::Texture2D(int32_t width, int32_t height, TextureFormat format, bool mipmaps) : format_(format) {
    // Later code tests for RGBAHalf and takes anything else as RGBA32, so a value cast from
    // another number has to stop here.
    if (format != TextureFormat::RGBA32 && format != TextureFormat::RGBAHalf) {
        throw ArgumentError(Format("no texture format {0}", static_cast<int32_t>(format)));
    }
    mipmaps_ = mipmaps;
    Reinitialize(width, height);
}

void Texture2D::Reinitialize(int32_t width, int32_t height) {
    // Checked before any member changes, so a refused size leaves an existing texture as it was.
    CheckTextureSize(width, height);
    width_ = width;
    height_ = height;
    const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
    if (format_ == TextureFormat::RGBAHalf) {
        halves_.assign(count * 8, 0);
    } else {
        pixels_.assign(count, Color32(0, 0, 0, 0));
    }
    dirty_ = true;
}

// A half float texture leaves pixels_ empty, so indexing it without this check would run past its
// end.
void Texture2D::CheckBytes() const {
    if (format_ != TextureFormat::RGBA32) {
        throw InvalidOperationError(Format("texture \"{0}\" holds half floats, not colours of bytes", Name()));
    }
}

void Texture2D::LoadRawTextureData(ByteSpan bytes) {
    const size_t count = static_cast<size_t>(width_) * static_cast<size_t>(height_);
    const size_t expected = count * (format_ == TextureFormat::RGBAHalf ? 8 : 4);
    // The size must match exactly, as the memcpy below writes into pixels_ without resizing it. A
    // 4x4 texture takes 64 bytes as RGBA32 and 128 as RGBAHalf.
    if (bytes.size() != expected) {
        throw ArgumentError(Format("texture \"{0}\" takes {1} bytes, not {2}", Name(), expected, bytes.size()));
    }
    if (format_ == TextureFormat::RGBAHalf) {
        halves_.assign(bytes.begin(), bytes.end());
    } else {
        std::memcpy(pixels_.data(), bytes.data(), bytes.size());
    }
    dirty_ = true;
}

bool Texture2D::LoadImage(const std::string& png) {
    try {
        CheckBytes();
        int32_t w = 0;
        int32_t h = 0;
        // Decodes into a local first; the members change only once decoding has succeeded.
        std::vector<Color32> pixels = DecodePng(png, w, h);
        width_ = w;
        height_ = h;
        pixels_ = std::move(pixels);
        dirty_ = true;
        return true;
    } catch (const std::exception& e) {
        Debug::LogError(Format("texture \"{0}\": {1}", Name(), e.what()));
        return false;
    }
}

std::string Texture2D::EncodeToPNG() const {
    CheckReadable();
    CheckBytes();
    return EncodePng(pixels_, width_, height_);
}

const std::vector<Color32>& Texture2D::GetPixels32() const {
    CheckReadable();
    CheckBytes();
    return pixels_;
}

Color Texture2D::GetPixel(int32_t x, int32_t y) const {
    CheckReadable();
    // Outside coordinates read the nearest edge pixel, whereas SetPixel ignores them: in a texture
    // 4 wide, x = 9 reads column 3.
    x = std::clamp(x, 0, width_ - 1);
    y = std::clamp(y, 0, height_ - 1);
    const size_t at = static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x);
    if (format_ == TextureFormat::RGBAHalf) {
        float c[4];
        // Each channel is two bytes, low byte first. For pixel (1, 2) of a texture 4 wide, `at` is
        // 9 and red lies in bytes 72 and 73.
        for (size_t i = 0; i < 4; ++i)
            c[i] = HalfToFloat(static_cast<uint16_t>(halves_[at * 8 + i * 2] | (halves_[at * 8 + i * 2 + 1] << 8)));
        return Color(c[0], c[1], c[2], c[3]);
    }
    return pixels_[at];
}

void Texture2D::SetPixel(int32_t x, int32_t y, const Color& colour) {
    CheckBytes();
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    pixels_[static_cast<size_t>(y) * static_cast<size_t>(width_) + static_cast<size_t>(x)] = Color32(colour);
    dirty_ = true;
}

void Texture2D::SetPixels32(std::vector<Color32> pixels) {
    CheckBytes();
    if (pixels.size() != pixels_.size()) {
        throw ArgumentError(Format("texture \"{0}\" takes {1} pixels, not {2}", Name(), pixels_.size(), pixels.size()));
    }
    pixels_ = std::move(pixels);
    dirty_ = true;
}

void Texture2D::SetPixels32(int32_t x, int32_t y, int32_t blockWidth, int32_t blockHeight,
                            std::span<const Color32> pixels) {
    CheckBytes();
    // Subtracting the block from the side, once negative sizes are ruled out, avoids the overflow
    // that x + blockWidth could have. In a texture 8 wide, a block 3 wide fits up to x = 5.
    if (x < 0 || y < 0 || blockWidth < 0 || blockHeight < 0 || x > width_ - blockWidth || y > height_ - blockHeight ||
        pixels.size() != static_cast<size_t>(blockWidth) * static_cast<size_t>(blockHeight)) {
        throw ArgumentError(Format("texture \"{0}\" cannot take {1} pixels as a {2}x{3} block at {4},{5}", Name(),
                                   pixels.size(), blockWidth, blockHeight, x, y));
    }
    for (int32_t row = 0; row < blockHeight; ++row) {
        std::copy_n(pixels.begin() + static_cast<ptrdiff_t>(row) * blockWidth, blockWidth,
                    pixels_.begin() + static_cast<ptrdiff_t>(y + row) * width_ + x);
    }
    dirty_ = true;
}

void Texture2D::Apply() {
    // Without a window nothing happens and dirty_ stays set, so the first NativeTexture call
    // uploads. With one, the texture is left bound to the active unit.
    if (GpuContext::Generation() != 0) NativeTexture();
}

void Texture2D::ReadPixels(int32_t x, int32_t y, int32_t width, int32_t height, int32_t destX, int32_t destY) {
    if (width <= 0 || height <= 0 || destX < 0 || destY < 0 || destX + width > width_ || destY + height > height_) {
        throw ArgumentError(
            Format("texture \"{0}\" cannot take {1}x{2} pixels at {3},{4}", Name(), width, height, destX, destY));
    }
    CheckBytes();
    std::vector<Color32> read(static_cast<size_t>(width) * static_cast<size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, read.data());
    for (int32_t row = 0; row < height; ++row) {
        std::copy_n(read.begin() + static_cast<ptrdiff_t>(row) * width, width,
                    pixels_.begin() + static_cast<ptrdiff_t>(destY + row) * width_ + destX);
    }
    dirty_ = true;
}

uint32_t Texture2D::NativeTexture() {
    const bool made = EnsureTexture();
    glBindTexture(GL_TEXTURE_2D, texture_);
    // Uploads for a new GL name, for changed pixels, or for a sampling change with mipmaps on,
    // since the chain may not exist yet. This test has to come before ApplySampling, which clears
    // samplingDirty_.
    if (made || dirty_ || (mipmaps_ && samplingDirty_)) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (format_ == TextureFormat::RGBAHalf) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA16F, width_, height_, 0, GL_RGBA, GL_HALF_FLOAT, halves_.data());
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels_.data());
        }
        if (mipmaps_) glGenerateMipmap(GL_TEXTURE_2D);
        dirty_ = false;
    }
    ApplySampling();
    return texture_;
}

std::shared_ptr<Texture2D> Texture2D::whiteTexture() {
    // Made at the first call and shared by all callers, so a change to it shows everywhere. Making
    // it needs no window, as GL comes in only with NativeTexture.
    static const std::shared_ptr<Texture2D> white = [] {
        auto t = std::make_shared<Texture2D>(4, 4);
        t->SetName("White");
        t->SetPixels32(std::vector<Color32>(16, Color32(255, 255, 255, 255)));
        return t;
    }();
    return white;
}

// ---- PNG -----------------------------------------------------------------------------------------

std::vector<Color32> DecodePng(const std::string& png, int32_t& width, int32_t& height) {
    if (png.size() > static_cast<size_t>(INT32_MAX)) throw DataError("the image is too large");
    const auto* bytes = reinterpret_cast<const stbi_uc*>(png.data());
    const int length = static_cast<int>(png.size());
    int w = 0;
    int h = 0;
    int channels = 0;
    if (!stbi_info_from_memory(bytes, length, &w, &h, &channels)) {
        throw DataError(std::string("not an image: ") + stbi_failure_reason());
    }
    // The header alone gives the size, so an oversized image is refused before decoding:
    // 20000x20000 pixels would take 1.6 GB.
    CheckTextureSize(w, h);
    // The last argument asks for four channels whatever the file holds; `channels` still receives
    // the file's own count.
    stbi_uc* decoded = stbi_load_from_memory(bytes, length, &w, &h, &channels, 4);
    if (!decoded) throw DataError(std::string("a broken image: ") + stbi_failure_reason());
    std::vector<Color32> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
    std::memcpy(pixels.data(), decoded, pixels.size() * sizeof(Color32));
    stbi_image_free(decoded);
    FlipRows(pixels, w, h);
    width = w;
    height = h;
    return pixels;
}

std::string EncodePng(const std::vector<Color32>& pixels, int32_t width, int32_t height) {
    std::vector<Color32> rows = pixels;
    FlipRows(rows, width, height);
    std::string out;
    // stb_image_write takes a plain function pointer, so the lambda captures nothing and gets
    // `out` through the context pointer.
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    if (!stbi_write_png_to_func(append, &out, width, height, 4, rows.data(), width * 4)) {
        throw Error("the image could not be encoded");
    }
    return out;
}

}  // namespace Engine

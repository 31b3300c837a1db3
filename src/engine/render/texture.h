#pragma once
/// Textures: images on the GPU that materials sample and cameras draw into. A Texture2D keeps its
/// pixels on the host as well, so they can be read, changed and encoded, and so it can upload
/// itself again into a new context. Pixel (0, 0) is the bottom-left one, as GL has it.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/bytes.h"
#include "core/enum.h"
#include "core/math/color.h"
#include "engine/assets/asset.h"

namespace Engine {

KORVANE_ENUM(FilterMode, int32_t, Point = 0, Bilinear = 1, Trilinear = 2);
KORVANE_ENUM(TextureWrapMode, int32_t, Repeat = 0, Clamp = 1, Mirror = 2);
/// How a texture keeps its pixels: four bytes, or four 16-bit floats (for data such as matrices).
KORVANE_ENUM(TextureFormat, int32_t, RGBA32 = 0, RGBAHalf = 1);

class Texture : public Asset {
public:
    ~Texture() override;

    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    FilterMode filterMode() const { return filter_; }
    void SetFilterMode(FilterMode mode);
    TextureWrapMode wrapMode() const { return wrap_; }
    void SetWrapMode(TextureWrapMode mode);

    /// Whether it keeps a chain of smaller images, for sampling far away or small on screen.
    bool mipmaps() const { return mipmaps_; }
    void SetMipmaps(bool on);
    /// Whether scripts may read its pixels; imported textures may say no.
    bool isReadable() const { return readable_; }
    void SetReadable(bool readable) { readable_ = readable; }

    /// The GL texture name, bound to its target on the active unit and made or brought up to date first.
    virtual uint32_t NativeTexture() = 0;
    /// A cube map, sampled through samplerCube; the others are 2D.
    virtual bool IsCube() const { return false; }

protected:
    /// Frees the GL texture of the current context; one of an earlier context is gone already.
    void FreeTexture();
    /// Makes the GL texture when there is none in this context; true when it was made now.
    bool EnsureTexture();
    void ApplySampling();
    uint32_t Target() const;
    void CheckReadable() const;

    uint32_t texture_ = 0;
    uint64_t generation_ = 0;
    int32_t width_ = 0;
    int32_t height_ = 0;
    FilterMode filter_ = FilterMode::Bilinear;
    TextureWrapMode wrap_ = TextureWrapMode::Clamp;
    bool mipmaps_ = false;
    bool readable_ = true;
    bool samplingDirty_ = true;
};

class Texture2D : public Texture {
public:
    /// A texture of a size, in pixels of 1 to 8192 a side, cleared to transparent black.
    Texture2D(int32_t width, int32_t height, TextureFormat format = TextureFormat::RGBA32, bool mipmaps = false);

    TextureFormat format() const { return format_; }
    /// Replaces the pixels with bytes in the texture's own format, rows from the bottom: four
    /// bytes a pixel, or four little-endian 16-bit floats. Throws ArgumentError for another size.
    void LoadRawTextureData(ByteSpan bytes);

    /// Replaces size and pixels with a PNG's; a broken image is logged, naming this texture, and
    /// leaves it as it was.
    bool LoadImage(const std::string& png);
    /// The pixels as a PNG file's bytes.
    std::string EncodeToPNG() const;

    Color GetPixel(int32_t x, int32_t y) const;
    void SetPixel(int32_t x, int32_t y, const Color& colour);
    const std::vector<Color32>& GetPixels32() const;
    /// Takes width * height pixels, rows from the bottom.
    void SetPixels32(std::vector<Color32> pixels);
    /// Replaces a block of blockWidth * blockHeight pixels whose bottom left is (x, y), rows from
    /// the bottom; throws ArgumentError for a block that leaves the texture or another count.
    void SetPixels32(int32_t x, int32_t y, int32_t blockWidth, int32_t blockHeight, std::span<const Color32> pixels);
    /// Resizes, clearing the pixels.
    void Reinitialize(int32_t width, int32_t height);
    /// Sends changed pixels to the GPU; drawing does it too. Mipmaps are made at each upload.
    void Apply();
    /// Copies pixels of the active draw target (from its bottom left) into this texture.
    void ReadPixels(int32_t x, int32_t y, int32_t width, int32_t height, int32_t destX = 0, int32_t destY = 0);

    uint32_t NativeTexture() override;

    /// A 4x4 opaque white texture, for materials that sample none.
    static std::shared_ptr<Texture2D> whiteTexture();

private:
    void CheckBytes() const;

    std::vector<Color32> pixels_;
    Bytes halves_;  // the pixels of a RGBAHalf texture
    TextureFormat format_ = TextureFormat::RGBA32;
    bool dirty_ = true;
};

/// Throws ArgumentError for a side outside 1 to 8192 pixels.
void CheckTextureSize(int32_t width, int32_t height);
/// Decodes a PNG into pixels with rows from the bottom; throws DataError for a broken one.
std::vector<Color32> DecodePng(const std::string& png, int32_t& width, int32_t& height);
/// Encodes pixels with rows from the bottom.
std::string EncodePng(const std::vector<Color32>& pixels, int32_t width, int32_t height);

}  // namespace Engine

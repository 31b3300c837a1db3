#pragma once
/// The textures that glyphs are drawn from: pages of a fixed size into which each glyph is
/// rasterised once, packed in shelves. A page never changes size, so a quad's uvs stay valid for
/// the life of the atlas; when a page is full the next glyph opens a new page. New glyphs are kept
/// on the host until `Flush` sends the pages they landed in to their textures, so an unchanged UI
/// uploads nothing.
#include <cstdint>
#include <memory>
#include <vector>

#include "core/math/color.h"
#include "core/math/rect.h"

namespace Engine {
class Texture2D;
}

namespace Engine::UI {

/// Where one glyph lies in the atlas.
struct AtlasSlot {
    int32_t page = -1;  // -1: the glyph has no pixels (a space)
    /// Texture coordinates of the glyph's top-left and bottom-right corners (v counts from the
    /// texture's bottom row, as GL samples it).
    Vector2 uvTopLeft;
    Vector2 uvBottomRight;
    int32_t width = 0;  // pixels
    int32_t height = 0;
};

class GlyphAtlas {
public:
    static constexpr int32_t kDefaultPageSize = 1024;

    explicit GlyphAtlas(int32_t pageSize = kDefaultPageSize);
    ~GlyphAtlas();
    GlyphAtlas(const GlyphAtlas&) = delete;
    GlyphAtlas& operator=(const GlyphAtlas&) = delete;

    /// Places a coverage bitmap (one byte a pixel, rows from the top, `pitch` bytes apart) and
    /// returns its place. Glyphs larger than a page are cut to the page.
    AtlasSlot Add(int32_t width, int32_t height, const uint8_t* coverage, int32_t pitch);

    /// A page's texture: white, with the glyphs' coverage in alpha.
    const std::shared_ptr<Texture2D>& Texture(int32_t page) const;
    /// The uv of a fully covered texel, the same on every page, for underlines and strike-throughs.
    Vector2 SolidUv() const;

    /// Opens the first page when there is none yet, and returns its index.
    int32_t EnsurePage();

    /// Ends a round of glyphs: each page that received some since the last flush is sent to the
    /// GPU once, at its next draw.
    void Flush();
    /// Pages sent since the atlas was made: one per page per flush that found new glyphs in it.
    int64_t uploads() const { return uploads_; }
    int32_t pageCount() const { return static_cast<int32_t>(pages_.size()); }
    int32_t pageSize() const { return pageSize_; }
    /// Drops every page; slots handed out before are no longer valid.
    void Clear();

private:
    struct Page;
    Page& PageWithRoom(int32_t width, int32_t height, int32_t& x, int32_t& y);

    int32_t pageSize_;
    std::vector<std::unique_ptr<Page>> pages_;
    int64_t uploads_ = 0;
    std::vector<Color32> block_;  // the glyph being added, as the texture's pixels
};

}  // namespace Engine::UI

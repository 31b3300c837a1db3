#include "engine/ui/text/glyph_atlas.h"

#include <algorithm>

#include "core/error.h"
#include "core/format.h"
#include "engine/render/texture.h"

namespace Engine::UI {

namespace {

constexpr int32_t kPadding = 1;    // pixels kept clear round each glyph, so bilinear sampling stays inside it
constexpr int32_t kSolidSize = 4;  // the covered block at every page's top left

}  // namespace

/// A page's glyphs go straight into its texture, filled in shelves from the top (the texture's
/// rows count from the bottom).
struct GlyphAtlas::Page {
    std::shared_ptr<Texture2D> texture;
    int32_t shelfY = 0;       // top of the open shelf
    int32_t shelfHeight = 0;  // its tallest glyph so far
    int32_t cursorX = 0;
    bool dirty = false;
};

GlyphAtlas::GlyphAtlas(int32_t pageSize) : pageSize_(pageSize) {
    if (pageSize < 64 || pageSize > 8192) throw ArgumentError(Format("a glyph page of {0} pixels", pageSize));
}

GlyphAtlas::~GlyphAtlas() = default;

GlyphAtlas::Page& GlyphAtlas::PageWithRoom(int32_t width, int32_t height, int32_t& x, int32_t& y) {
    if (!pages_.empty()) {
        Page& page = *pages_.back();
        if (page.cursorX + width > pageSize_) {  // the shelf is full: open the next one below it
            page.shelfY += page.shelfHeight + kPadding;
            page.shelfHeight = 0;
            page.cursorX = 0;
        }
        if (page.shelfY + height <= pageSize_) {
            x = page.cursorX;
            y = page.shelfY;
            page.cursorX += width + kPadding;
            page.shelfHeight = std::max(page.shelfHeight, height);
            return page;
        }
    }
    auto page = std::make_unique<Page>();
    page->texture = std::make_shared<Texture2D>(pageSize_, pageSize_);
    page->texture->SetName(Format("glyphs {0}", pages_.size()));
    std::vector<Color32> pixels(static_cast<size_t>(pageSize_) * static_cast<size_t>(pageSize_),
                                Color32(255, 255, 255, 0));
    for (int32_t row = 0; row < kSolidSize; ++row) {
        std::fill_n(pixels.begin() + static_cast<ptrdiff_t>(pageSize_ - 1 - row) * pageSize_, kSolidSize,
                    Color32(255, 255, 255, 255));
    }
    page->texture->SetPixels32(std::move(pixels));
    page->cursorX = kSolidSize + kPadding;
    page->shelfHeight = kSolidSize;
    page->dirty = true;
    pages_.push_back(std::move(page));
    return PageWithRoom(width, height, x, y);
}

AtlasSlot GlyphAtlas::Add(int32_t width, int32_t height, const uint8_t* coverage, int32_t pitch) {
    AtlasSlot slot;
    width = std::clamp(width, 0, pageSize_ - kSolidSize - kPadding);
    height = std::clamp(height, 0, pageSize_ - kSolidSize - kPadding);
    if (width == 0 || height == 0) return slot;
    int32_t x = 0;
    int32_t y = 0;
    Page& page = PageWithRoom(width, height, x, y);
    // White with the coverage in alpha, its rows turned to count from the bottom as the texture's do.
    block_.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int32_t row = 0; row < height; ++row) {
        const uint8_t* from = coverage + static_cast<ptrdiff_t>(height - 1 - row) * pitch;
        Color32* to = &block_[static_cast<size_t>(row) * static_cast<size_t>(width)];
        for (int32_t column = 0; column < width; ++column)
            to[column] = Color32(255, 255, 255, from[column]);
    }
    page.texture->SetPixels32(x, pageSize_ - y - height, width, height, block_);
    page.dirty = true;
    const float size = static_cast<float>(pageSize_);
    slot.page = static_cast<int32_t>(pages_.size()) - 1;
    slot.uvTopLeft = Vector2(static_cast<float>(x) / size, 1 - static_cast<float>(y) / size);
    slot.uvBottomRight = Vector2(static_cast<float>(x + width) / size, 1 - static_cast<float>(y + height) / size);
    slot.width = width;
    slot.height = height;
    return slot;
}

const std::shared_ptr<Texture2D>& GlyphAtlas::Texture(int32_t page) const {
    if (page < 0 || page >= pageCount()) throw OutOfRangeError(Format("no glyph page {0}", page));
    return pages_[static_cast<size_t>(page)]->texture;
}

Vector2 GlyphAtlas::SolidUv() const {
    const float centre = (kSolidSize / 2.0f) / static_cast<float>(pageSize_);
    return Vector2(centre, 1 - centre);
}

int32_t GlyphAtlas::EnsurePage() {
    if (pages_.empty()) {
        int32_t x = 0;
        int32_t y = 0;
        PageWithRoom(1, 1, x, y);  // the page's first texel stays clear, as padding does
    }
    return 0;
}

void GlyphAtlas::Flush() {
    // The textures hold the glyphs already and send their pixels at their next draw.
    for (const auto& page : pages_) {
        if (!page->dirty) continue;
        page->dirty = false;
        ++uploads_;
    }
}

void GlyphAtlas::Clear() { pages_.clear(); }

}  // namespace Engine::UI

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

/// A page keeps its pixels in texture order (rows from the bottom), filled in shelves from the top.
struct GlyphAtlas::Page {
    std::shared_ptr<Texture2D> texture;
    std::vector<Color32> pixels;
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
    page->pixels.assign(static_cast<size_t>(pageSize_) * static_cast<size_t>(pageSize_), Color32(255, 255, 255, 0));
    for (int32_t row = 0; row < kSolidSize; ++row) {
        std::fill_n(page->pixels.begin() + static_cast<ptrdiff_t>(pageSize_ - 1 - row) * pageSize_, kSolidSize,
                    Color32(255, 255, 255, 255));
    }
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
    for (int32_t row = 0; row < height; ++row) {
        const uint8_t* from = coverage + static_cast<ptrdiff_t>(row) * pitch;
        Color32* to = &page.pixels[static_cast<size_t>(pageSize_ - 1 - (y + row)) * static_cast<size_t>(pageSize_) +
                                   static_cast<size_t>(x)];
        for (int32_t column = 0; column < width; ++column)
            to[column].a = from[column];
    }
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
    for (const auto& page : pages_) {
        if (!page->dirty) continue;
        page->texture->SetPixels32(page->pixels);
        page->dirty = false;
        ++uploads_;
    }
}

void GlyphAtlas::Clear() { pages_.clear(); }

}  // namespace Engine::UI

/*
 * Opens fonts from bytes in memory through SDL_ttf and caches what it learns of them: one handle
 * per pixel size, one entry per glyph and style, one kerning value per pair and size. Measuring
 * fills a glyph entry without drawing; rasterising finds the same entry, renders it once, crops it
 * and puts it in the atlas. Style and outline are settings on the shared handle, so they are set
 * before a glyph is measured or drawn. The caches have no locking, so a font's calls must not
 * overlap.
 */
#include "engine/ui/text/font.h"

#include <SDL2/SDL_ttf.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <vector>

#include "core/error.h"
#include "core/format.h"
#include "engine/scene/log.h"

namespace Engine::UI {

namespace {

constexpr int32_t kProbeSize = 16;

// The static runs TTF_Init once for the process. A failed start is remembered too, so each later
// call throws again without a retry.
void EnsureInit() {
    // TTF_Init counts its callers, so the engine's labels and the fonts share the library.
    static const bool ready = TTF_Init() == 0;
    if (!ready) throw Error(Format("the font library did not start: {0}", TTF_GetError()));
}

// SDL reads the bytes in place without copying, so they must outlive the handle. The 1 makes
// SDL_ttf close the stream itself, also when opening fails.
TTF_Font* Open(const std::string& bytes, int32_t size) {
    SDL_RWops* memory = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    return memory ? TTF_OpenFontRW(memory, 1, size) : nullptr;
}

// Packs the style into separate bits: code point in 0 to 20, size from 21, bold at 31, italic at
// 32, outline from 33. Size must already be checked: at most 500, it needs 9 bits and stays below
// bold. 'A' at size 12 gives 65 + (12 << 21).
uint64_t KeyOf(char32_t codePoint, const GlyphStyle& style) {
    return static_cast<uint64_t>(codePoint) | static_cast<uint64_t>(style.size) << 21 |
           static_cast<uint64_t>(style.bold) << 31 | static_cast<uint64_t>(style.italic) << 32 |
           static_cast<uint64_t>(style.outline) << 33;
}

/// The covered part of a rendered glyph: its alpha, and where it lies in the image.
struct Coverage {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::vector<uint8_t> alpha;
};

/// Crops an ARGB image to its covered pixels, so the atlas holds no empty margins.
Coverage CoverageOf(const SDL_Surface* argb) {
    const auto alphaAt = [argb](int x, int y) {
        // Rows are stepped by pitch, in bytes, because SDL may pad a row beyond its width times
        // four.
        const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb->pixels) +
                                                            static_cast<ptrdiff_t>(y) * argb->pitch);
        return static_cast<uint8_t>(row[x] >> 24);
    };
    // The bounds start inside out, so the first covered pixel sets all four. If none is found,
    // right stays -1 and the empty Coverage is returned, as for a space.
    int left = argb->w;
    int right = -1;
    int top = argb->h;
    int bottom = -1;
    for (int y = 0; y < argb->h; ++y) {
        for (int x = 0; x < argb->w; ++x) {
            if (alphaAt(x, y) == 0) continue;
            left = std::min(left, x);
            right = std::max(right, x);
            top = std::min(top, y);
            bottom = std::max(bottom, y);
        }
    }
    Coverage c;
    if (right < left) return c;
    c.left = left;
    c.top = top;
    // Both edges are inclusive, hence the + 1: covered columns 2 to 6 give a width of 5.
    c.width = right - left + 1;
    c.height = bottom - top + 1;
    c.alpha.resize(static_cast<size_t>(c.width) * static_cast<size_t>(c.height));
    for (int y = 0; y < c.height; ++y) {
        for (int x = 0; x < c.width; ++x)
            c.alpha[static_cast<size_t>(y) * static_cast<size_t>(c.width) + static_cast<size_t>(x)] =
                alphaAt(left + x, top + y);
    }
    return c;
}

}  // namespace

/// The font file's bytes, shared by the fonts made over them; SDL_ttf reads them while a font is open.
struct Font::Source {
    std::string bytes;
};

Font::Font(std::string name, std::shared_ptr<const Source> source, bool boldForced)
    : name_(std::move(name)), source_(std::move(source)), boldForced_(boldForced) {}

// The handles are closed in the body, while source_ and the bytes they read are still alive;
// members are destroyed afterwards.
Font::~Font() {
    for (auto& [size, font] : sizes_)
        TTF_CloseFont(font);
}

std::shared_ptr<Font> Font::FromBytes(std::string name, std::string bytes, bool boldForced) {
    EnsureInit();
    // The upper bound keeps the cast to int in Open from overflowing.
    if (bytes.empty() || bytes.size() > static_cast<size_t>(INT32_MAX)) {
        throw DataError(Format("font \"{0}\": {1} bytes are no font", name, bytes.size()));
    }
    auto source = std::make_shared<Source>(Source{std::move(bytes)});
    // Opening one size up front proves that the bytes are a font. The handle is kept in sizes_, so
    // it is reused and closed with the others. Moving the source pointer leaves the bytes where
    // the handle reads them.
    TTF_Font* probe = Open(source->bytes, kProbeSize);
    if (!probe) throw DataError(Format("font \"{0}\" is not a TrueType font: {1}", name, TTF_GetError()));
    std::shared_ptr<Font> font(new Font(std::move(name), std::move(source), boldForced));
    font->sizes_[kProbeSize] = probe;
    return font;
}

std::shared_ptr<Font> Font::FromFile(std::string name, const std::string& path, bool boldForced) {
    std::ifstream file(path, std::ios::binary);
    if (!file) throw IoError(Format("font \"{0}\": cannot read {1}", name, path));
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return FromBytes(std::move(name), std::move(bytes).str(), boldForced);
}

// Shares the bytes but none of the caches, so the new font opens its own handles and keeps its own
// glyphs. Nothing is probed, since these bytes have already opened once.
std::shared_ptr<Font> Font::WithBold(std::string name, bool boldForced) const {
    return std::shared_ptr<Font>(new Font(std::move(name), source_, boldForced));
}

// Size 0 or 501 becomes 12. insert reports true only for a new value, so each bad size is logged
// once per font, not on every glyph.
int32_t Font::CheckedSize(int32_t size) {
    if (size >= FontLimits::kMinSize && size <= FontLimits::kMaxSize) return size;
    if (reportedSizes_.insert(size).second) {
        Debug::LogError(Format("font \"{0}\": size {1} is outside {2} to {3}; drawing at {4}", name_, size,
                               FontLimits::kMinSize, FontLimits::kMaxSize, FontLimits::kDefaultSize));
    }
    return FontLimits::kDefaultSize;
}

TTF_Font* Font::At(int32_t size) {
    // Checked before the lookup, so bad sizes share the default size's handle.
    size = CheckedSize(size);
    if (const auto it = sizes_.find(size); it != sizes_.end()) return it->second;
    TTF_Font* font = Open(source_->bytes, size);
    if (!font) throw Error(Format("font \"{0}\" cannot open at size {1}: {2}", name_, size, TTF_GetError()));
    sizes_[size] = font;
    return font;
}

FontMetrics Font::Metrics(int32_t size) {
    TTF_Font* font = At(size);
    TTF_SetFontOutline(font, 0);
    FontMetrics m;
    m.ascent = static_cast<float>(TTF_FontAscent(font));
    // SDL_ttf gives the descent as negative below the baseline; it is negated to keep the positive
    // convention of FontMetrics.
    m.descent = static_cast<float>(-TTF_FontDescent(font));
    m.lineHeight = static_cast<float>(TTF_FontHeight(font));
    return m;
}

bool Font::HasGlyph(char32_t codePoint) { return TTF_GlyphIsProvided32(At(FontLimits::kDefaultSize), codePoint) != 0; }

float Font::Kerning(char32_t left, char32_t right, int32_t size) {
    // SDL_ttf loads both glyphs to find their kerning, which costs more than the rest of a layout.
    size = CheckedSize(size);
    // Two 21-bit code points and the size fill separate bits. The order matters: "AV" and "VA" are
    // different keys.
    const uint64_t key =
        static_cast<uint64_t>(left) | static_cast<uint64_t>(right) << 21 | static_cast<uint64_t>(size) << 42;
    if (const auto it = kerning_.find(key); it != kerning_.end()) return it->second;
    const auto kerning = static_cast<float>(TTF_GetFontKerningSizeGlyphs32(At(size), left, right));
    kerning_.emplace(key, kerning);
    return kerning;
}

// Finds or makes the measured entry. The style is normalised before the key is built, so with bold
// forced, bold and plain requests share one glyph. If SDL_ttf has no metrics, the advance stays 0
// and the entry is still cached.
Glyph& Font::Entry(char32_t codePoint, const GlyphStyle& requested) {
    GlyphStyle style = requested;
    style.size = CheckedSize(style.size);
    style.bold = style.bold || boldForced_;
    style.outline = std::clamp(style.outline, 0, FontLimits::kMaxOutline);
    const uint64_t key = KeyOf(codePoint, style);
    if (const auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    TTF_Font* font = At(style.size);
    TTF_SetFontStyle(font, (style.bold ? TTF_STYLE_BOLD : 0) | (style.italic ? TTF_STYLE_ITALIC : 0));
    TTF_SetFontOutline(font, 0);
    int minX = 0;
    int maxX = 0;
    int minY = 0;
    int maxY = 0;
    int advance = 0;
    Glyph glyph;
    if (TTF_GlyphMetrics32(font, codePoint, &minX, &maxX, &minY, &maxY, &advance) == 0) {
        glyph.advance = static_cast<float>(advance);
    }
    // A glyph's image starts at the line's top and at the pen, or at its left bearing when that is
    // negative; an outline widens it by its width on every side.
    glyph.left = static_cast<float>(std::min(minX, 0) - style.outline);
    // With an ascent of 14 and an outline of 2, top is -16: y runs down, so above the baseline is
    // negative.
    glyph.top = -static_cast<float>(TTF_FontAscent(font) + style.outline);
    // An unordered_map does not move its elements when it grows, so references handed out earlier
    // stay valid.
    return glyphs_.emplace(key, glyph).first->second;
}

const Glyph& Font::Measure(char32_t codePoint, const GlyphStyle& style) { return Entry(codePoint, style); }

const Glyph& Font::Rasterise(char32_t codePoint, const GlyphStyle& requested, GlyphAtlas& atlas) {
    Glyph& glyph = Entry(codePoint, requested);
    if (glyph.rasterised) return glyph;
    // Set before rendering, so a glyph that fails or has no covered pixels keeps its empty slot
    // and is not tried again.
    glyph.rasterised = true;
    TTF_Font* font = At(requested.size);
    TTF_SetFontStyle(font,
                     (requested.bold || boldForced_ ? TTF_STYLE_BOLD : 0) | (requested.italic ? TTF_STYLE_ITALIC : 0));
    TTF_SetFontOutline(font, std::clamp(requested.outline, 0, FontLimits::kMaxOutline));
    SDL_Surface* image = TTF_RenderGlyph32_Blended(font, codePoint, SDL_Color{255, 255, 255, 255});
    // Cleared again because the handle is shared and an outline left on would affect later
    // measurements.
    TTF_SetFontOutline(font, 0);
    SDL_Surface* argb = image ? SDL_ConvertSurfaceFormat(image, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
    SDL_FreeSurface(image);
    if (!argb) return glyph;
    const Coverage covered = CoverageOf(argb);
    SDL_FreeSurface(argb);
    if (covered.width > 0) {
        glyph.slot = atlas.Add(covered.width, covered.height, covered.alpha.data(), covered.width);
        // Cropping moved the image's corner, so the offset grows by the margin cut away: a top of
        // -16 with 5 empty rows becomes -11.
        glyph.left += static_cast<float>(covered.left);
        glyph.top += static_cast<float>(covered.top);
    }
    return glyph;
}

}  // namespace Engine::UI

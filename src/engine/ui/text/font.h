#pragma once
/// A dynamic font: a TrueType (or TrueType collection) file's bytes, opened by SDL_ttf at every
/// pixel size a text asks for, with its glyphs rasterised on demand into the shared glyph atlas.
/// The font either forces bold on for all its text or leaves bold to the text; italic and bold
/// that the font file lacks are slanted and thickened by the rasteriser.
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <unordered_set>

#include "engine/ui/text/glyph_atlas.h"

struct _TTF_Font;  // NOLINT(bugprone-reserved-identifier): SDL_ttf's own name for its font

namespace Engine::UI {

struct FontLimits {
    static constexpr int32_t kMinSize = 1;
    static constexpr int32_t kMaxSize = 500;  // pixels; a glyph must fit in one atlas page
    static constexpr int32_t kDefaultSize = 12;
    static constexpr int32_t kMaxOutline = 16;
};

/// Vertical measures of a font at one size, in pixels.
struct FontMetrics {
    float ascent = 0;   // from the baseline up to the top of the line
    float descent = 0;  // from the baseline down to the bottom of the line, positive
    float lineHeight = 0;
};

/// What a glyph is drawn with, beside its code point.
struct GlyphStyle {
    int32_t size = FontLimits::kDefaultSize;
    bool bold = false;
    bool italic = false;
    int32_t outline = 0;  // pixels; the outline's own glyph, drawn beneath the fill

    bool operator==(const GlyphStyle&) const = default;
};

/// One glyph's measures and, once rasterised, its place in the atlas.
struct Glyph {
    float advance = 0;  // pixels the pen moves
    /// The bitmap's top-left corner relative to the pen on the baseline.
    float left = 0;
    float top = 0;
    AtlasSlot slot;
    bool rasterised = false;
};

class Font {
public:
    /// Opens a font from its file's bytes; throws DataError naming the font when they are not one.
    static std::shared_ptr<Font> FromBytes(std::string name, std::string bytes, bool boldForced = false);
    static std::shared_ptr<Font> FromFile(std::string name, const std::string& path, bool boldForced = false);
    /// Another font over the same bytes, under another name and bold setting.
    std::shared_ptr<Font> WithBold(std::string name, bool boldForced) const;

    ~Font();
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    const std::string& name() const { return name_; }
    bool boldForced() const { return boldForced_; }

    /// A size the font can draw: an absurd one is logged, naming the font, and becomes the default.
    int32_t CheckedSize(int32_t size);
    FontMetrics Metrics(int32_t size);
    bool HasGlyph(char32_t codePoint);
    /// Measures a glyph; `Rasterise` also places its bitmap in the atlas. The reference stays valid
    /// while the font lives.
    const Glyph& Measure(char32_t codePoint, const GlyphStyle& style);
    const Glyph& Rasterise(char32_t codePoint, const GlyphStyle& style, GlyphAtlas& atlas);
    /// The kerning between two glyphs at a size, in pixels (usually negative or 0).
    float Kerning(char32_t left, char32_t right, int32_t size);

private:
    struct Source;
    Font(std::string name, std::shared_ptr<const Source> source, bool boldForced);
    _TTF_Font* At(int32_t size);
    Glyph& Entry(char32_t codePoint, const GlyphStyle& style);

    std::string name_;
    std::shared_ptr<const Source> source_;
    bool boldForced_;
    std::unordered_map<int32_t, _TTF_Font*> sizes_;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    std::unordered_map<uint64_t, float> kerning_;  // by the pair and the size
    std::unordered_set<int32_t> reportedSizes_;
};

}  // namespace Engine::UI

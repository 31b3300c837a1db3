#pragma once
/// Lays out rich text in a box: runs of formatted text and inline images broken into lines, placed
/// by the alignments, and turned into textured quads grouped by atlas page, which a drawing layer
/// turns into batches. Positions are pixels of the layout (origin at the box's top left, y down).
///
/// Lines break at spaces in Latin text and between any two Chinese characters, never before closing
/// punctuation nor after opening punctuation; a word longer than the line breaks where it must. A
/// line break character always starts a new line, except in a single-line layout, which breaks
/// nothing. The text is inset by a gutter of `kGutter` pixels on every side.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/math/color.h"
#include "core/math/rect.h"
#include "core/math/vector.h"
#include "engine/ui/text/emoji.h"
#include "engine/ui/text/text_format.h"

namespace Engine {
class Texture2D;
}

namespace Engine::UI {

class GlyphAtlas;
struct LayoutItem;

struct TextLayoutSettings {
    /// The box, in pixels. Its width is the wrapping width unless the layout sizes itself (Both)
    /// or is single-line.
    float width = 100;
    float height = 20;
    AutoSizeType autoSize = AutoSizeType::Both;
    bool singleLine = false;
    bool wordWrap = true;
    /// The paragraph values (alignments, line spacing) and the format of text given as plain text.
    TextFormat format;
    /// Code points drawn as images; none for no emoji.
    const EmojiTable* emojis = nullptr;
    /// The size of an image by address, for [img] images that give none; none or (0, 0) sizes
    /// them to the text.
    std::function<Vector2(const std::string& url)> imageSize;
};

/// One line of the layout.
struct TextLine {
    float x = 0;  // left edge of its first character
    float y = 0;  // top
    float height = 0;
    float baseline = 0;  // from the line's top
    float width = 0;     // without the spaces that end it
    int32_t firstChar = 0;
    int32_t charCount = 0;  // the characters it holds, its spaces and its line break included
};

/// One character of the text (an inline image is one), for carets, selections and hit tests.
struct TextChar {
    float x = 0;  // left edge of the pen's advance
    float width = 0;
    int32_t line = 0;
    int32_t run = 0;  // the run it came from
};

/// An inline image placed in the layout.
struct TextImage {
    Rect rect;  // pixels of the layout
    std::string url;
    int32_t charIndex = 0;
};

/// A link ([url]) area: one rectangle per line it spans.
struct TextLink {
    Rect rect;
    std::string target;
};

struct TextVertex {
    Vector2 position;
    Vector2 uv;
    Color32 color;
};

/// Quads of one atlas page: four vertices a quad (top left, top right, bottom right, bottom left).
struct TextQuads {
    int32_t page = 0;
    std::shared_ptr<Texture2D> texture;
    std::vector<TextVertex> vertices;
};

class Font;

class TextLayout {
public:
    static constexpr float kGutter = 2;

    TextLayout();
    ~TextLayout();
    TextLayout(TextLayout&&) noexcept;
    TextLayout& operator=(TextLayout&&) noexcept;

    /// Lays out runs, or a plain text in the settings' format. Glyphs are rasterised into the font
    /// manager's atlas, and the atlas is flushed, so the quads can be drawn at once.
    void Build(const RichText& runs, const TextLayoutSettings& settings);
    void Build(std::string_view text, const TextLayoutSettings& settings);

    /// The size the text takes, gutter included.
    float textWidth() const { return textWidth_; }
    float textHeight() const { return textHeight_; }
    /// The box after auto-sizing.
    float width() const { return width_; }
    float height() const { return height_; }
    /// The factor a Shrink layout drew its text at; 1 otherwise.
    float scale() const { return scale_; }

    /// The characters as laid out: code points of the runs, an image standing for one.
    const std::u32string& text() const { return text_; }
    const std::vector<TextLine>& lines() const { return lines_; }
    const std::vector<TextChar>& chars() const { return chars_; }
    const std::vector<TextImage>& images() const { return images_; }
    const std::vector<TextLink>& links() const { return links_; }
    const std::vector<TextQuads>& quads() const { return quads_; }

    /// The line a character lies in (the last line for the end of the text).
    int32_t LineOf(int32_t charIndex) const;
    /// The caret before a character (`charIndex` = the character count: after the last one): its
    /// x, the top of its line and the line's height.
    Rect CaretRect(int32_t charIndex) const;
    /// The rectangles that cover the characters from `start` to `end` (exclusive), one a line.
    std::vector<Rect> SelectionRects(int32_t start, int32_t end) const;
    /// The caret position nearest a point of the layout: the line at its height (the first or the
    /// last beyond them), then the character boundary nearest its x.
    int32_t HitTest(const Vector2& point) const;
    /// The link under a point, or none.
    const TextLink* LinkAt(const Vector2& point) const;

private:
    void LayOut(const RichText& runs, const TextLayoutSettings& settings, float scale);
    void Measure(const RichText& runs, const TextLayoutSettings& settings);
    void AddGlyph(LayoutItem& item, float spacing);
    void AddImage(const LayoutItem& proto, const TextFormat& format, const TextLayoutSettings& settings, char32_t code,
                  const std::string& url, float width, float height);
    std::vector<std::pair<size_t, size_t>> BreakLines(const TextLayoutSettings& settings) const;
    void MeasureLines(const std::vector<std::pair<size_t, size_t>>& spans, const TextLayoutSettings& settings);
    void Place(const TextLayoutSettings& settings);
    void Emit(const RichText& runs);

    std::vector<LayoutItem> items_;
    std::vector<std::shared_ptr<Font>> fonts_;  // the fonts the items draw with

    std::u32string text_;
    std::vector<TextLine> lines_;
    std::vector<TextChar> chars_;
    std::vector<TextImage> images_;
    std::vector<TextLink> links_;
    std::vector<TextQuads> quads_;
    float textWidth_ = 0;
    float textHeight_ = 0;
    float width_ = 0;
    float height_ = 0;
    float scale_ = 1;
};

}  // namespace Engine::UI

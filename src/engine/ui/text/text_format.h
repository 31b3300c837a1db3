#pragma once
/// How a piece of text looks: the format of one run of a text field's content, and the runs that a
/// rich text is made of. Sizes and spacings are pixels of the UI (origin top left, y down).
#include <cstdint>
#include <string>
#include <vector>

#include "core/enum.h"
#include "core/math/color.h"
#include "core/math/vector.h"

namespace Engine::UI {

KORVANE_ENUM(AlignType, int32_t, Left = 0, Center = 1, Right = 2);
KORVANE_ENUM(VertAlignType, int32_t, Top = 0, Middle = 1, Bottom = 2);
/// None keeps the box and wraps to its width; Both sizes the box to the text and wraps nothing;
/// Height keeps the width, wraps to it and grows the height; Shrink keeps the box and scales the
/// text down until it fits.
KORVANE_ENUM(AutoSizeType, int32_t, None = 0, Both = 1, Height = 2, Shrink = 3);

struct TextFormat {
    /// A name registered with the font manager; empty for the default font.
    std::string font;
    int32_t size = 12;  // pixels, from 1 to FontLimits::kMaxSize
    Color color = Color(0, 0, 0, 1);
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    float letterSpacing = 0;  // pixels added after every character
    /// Pixels between one line's bottom and the next line's top. Like the alignments, a paragraph
    /// value: a layout takes it from its base format, not from its runs.
    float lineSpacing = 3;
    AlignType align = AlignType::Left;
    VertAlignType verticalAlign = VertAlignType::Top;
    int32_t outline = 0;  // pixels of outline round every glyph; 0 draws none
    Color outlineColor = Color(0, 0, 0, 1);
    /// A copy of the glyphs drawn behind them at this offset; (0, 0) draws none.
    Vector2 shadowOffset;
    Color shadowColor = Color(0, 0, 0, 1);

    bool operator==(const TextFormat&) const = default;
};

/// One run of a rich text: text in one format, or an inline image that stands for one character.
struct TextRun {
    std::string text;
    TextFormat format;
    /// The link target of the run ([url=...]); empty when it is no link.
    std::string link;
    /// An inline image's address; when set, `text` is ignored and the image counts as one character.
    std::string imageUrl;
    /// The image's size in pixels; 0 takes the size the layout's image measure gives, or else the
    /// run's font size.
    float imageWidth = 0;
    float imageHeight = 0;

    bool IsImage() const { return !imageUrl.empty(); }
    bool operator==(const TextRun&) const = default;
};

using RichText = std::vector<TextRun>;

}  // namespace Engine::UI

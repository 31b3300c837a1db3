#pragma once
/// A text control: UTF-8 text laid out in the rectangle by the toolkit's text layer (wrapping,
/// Chinese, the font manager's fonts), aligned by one of nine anchors. The text is laid out again
/// only when it, its format or the rectangle's size changes. An input field shows its caret and
/// selection through the text it edits.
#include <cstdint>
#include <optional>
#include <string>

#include "core/enum.h"
#include "engine/ui/controls/graphic.h"
#include "engine/ui/text/text_layout.h"

namespace Engine::UI::Controls {

KORVANE_ENUM(TextAnchor, int32_t, UpperLeft = 0, UpperCenter = 1, UpperRight = 2, MiddleLeft = 3, MiddleCenter = 4,
             MiddleRight = 5, LowerLeft = 6, LowerCenter = 7, LowerRight = 8);
/// Wrap breaks lines at the rectangle's width; Overflow breaks them only at line breaks.
KORVANE_ENUM(HorizontalWrapMode, int32_t, Wrap = 0, Overflow = 1);

class Text : public Graphic {
public:
    Text();

    const std::string& text() const { return text_; }
    void SetText(const std::string& text);
    /// A name known to the font manager; empty for the default font.
    const std::string& font() const { return font_; }
    void SetFont(const std::string& font);
    /// Pixels.
    int32_t fontSize() const { return fontSize_; }
    void SetFontSize(int32_t size);
    TextAnchor alignment() const { return alignment_; }
    void SetAlignment(TextAnchor alignment);
    HorizontalWrapMode horizontalOverflow() const { return wrap_; }
    void SetHorizontalOverflow(HorizontalWrapMode mode);
    bool bold() const { return bold_; }
    void SetBold(bool bold);

    /// The layout of the current text in the current rectangle.
    const TextLayout& layout();
    /// The size the text takes, in pixels.
    float preferredWidth();
    float preferredHeight();

    /// A caret before a character and a selection, in code points; none shows neither.
    struct Marks {
        int32_t caret = 0;
        int32_t selectionStart = 0;
        int32_t selectionEnd = 0;
    };
    void SetMarks(const std::optional<Marks>& marks);

protected:
    void BuildLook(Geometry& geometry, const Vector2& size, Color32 colour) override;

private:
    void Invalidate();

    std::string text_;
    std::string font_;
    int32_t fontSize_ = 14;
    TextAnchor alignment_ = TextAnchor::UpperLeft;
    HorizontalWrapMode wrap_ = HorizontalWrapMode::Wrap;
    bool bold_ = false;
    std::optional<Marks> marks_;
    TextLayout layout_;
    Vector2 laidOutSize_{-1, -1};
    Color laidOutColour_;
    bool layoutDirty_ = true;
};

}  // namespace Engine::UI::Controls

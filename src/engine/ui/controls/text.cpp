/*
 * Lays text out on demand and draws it, with an optional caret and selection on top. Setters only
 * mark the layout stale; layout() rebuilds it when something asks for a measure or the drawing.
 * The caret and selection are not part of the layout, so changing them costs a redraw but no new
 * layout.
 */
#include "engine/ui/controls/text.h"

#include "engine/ui/controls/rect_transform.h"
#include "engine/ui/text_field.h"

namespace Engine::UI::Controls {

// Starts out of hit tests, so a press over a label reaches the graphic behind it.
Text::Text() { raycastTarget = false; }

void Text::Invalidate() {
    layoutDirty_ = true;
    SetDirty();
}

void Text::SetText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    Invalidate();
}

void Text::SetFont(const std::string& font) {
    font_ = font;
    Invalidate();
}

void Text::SetFontSize(int32_t size) {
    fontSize_ = size;
    Invalidate();
}

void Text::SetAlignment(TextAnchor alignment) {
    alignment_ = alignment;
    Invalidate();
}

void Text::SetHorizontalOverflow(HorizontalWrapMode mode) {
    wrap_ = mode;
    Invalidate();
}

void Text::SetBold(bool bold) {
    bold_ = bold;
    Invalidate();
}

void Text::SetMarks(const std::optional<Marks>& marks) {
    // Marks equal to the present ones cause no redraw, so a caller may set them repeatedly.
    if (!marks && !marks_) return;
    if (marks && marks_ && marks->caret == marks_->caret && marks->selectionStart == marks_->selectionStart &&
        marks->selectionEnd == marks_->selectionEnd)
        return;
    marks_ = marks;
    SetDirty();
}

const TextLayout& Text::layout() {
    const Vector2 size = rectTransform()->rect().size();
    const Color colour = color() * tint();
    // Size and colour are compared here because they can change without Invalidate(); the colour
    // counts because it is built into the layout's format.
    if (!layoutDirty_ && size == laidOutSize_ && colour == laidOutColour_) return layout_;
    TextLayoutSettings settings;
    settings.width = size.x;
    settings.height = size.y;
    settings.autoSize = AutoSizeType::None;
    settings.wordWrap = wrap_ == HorizontalWrapMode::Wrap;
    TextFormat& f = settings.format;
    f.font = font_;
    f.size = fontSize_;
    f.bold = bold_;
    f.color = colour;
    const auto anchor = static_cast<int32_t>(alignment_);
    // The anchor's number holds a column and a row of three: 5 gives column 2 and row 1. Both
    // target enums must keep that numbering.
    f.align = static_cast<AlignType>(anchor % 3);
    f.verticalAlign = static_cast<VertAlignType>(anchor / 3);
    layout_.Build(text_, settings);
    laidOutSize_ = size;
    laidOutColour_ = colour;
    layoutDirty_ = false;
    return layout_;
}

// Measured at the rectangle's present size, so with wrapping on both results depend on the current
// width.
float Text::preferredWidth() { return layout().textWidth(); }
float Text::preferredHeight() { return layout().textHeight(); }

void Text::BuildLook(Geometry& geometry, const Vector2& /*size*/, Color32 colour) {
    // Calling layout() first brings layout_ up to date for the caret and selection below.
    AppendTextLook(geometry, layout());
    if (!marks_) return;
    Primitive marks;  // untextured: the selection under a light tint, and the caret
    // A texture rectangle of no size gives all corners the same coordinate.
    const Rect white(0.5f, 0.5f, 0, 0);
    // An empty selection adds no quads; the caret is added either way, one unit wide.
    if (marks_->selectionEnd > marks_->selectionStart) {
        for (const Rect& r : layout_.SelectionRects(marks_->selectionStart, marks_->selectionEnd))
            marks.AddQuad(r, white, Color32(colour.r, colour.g, colour.b, 64));
    }
    const Rect caret = layout_.CaretRect(marks_->caret);
    marks.AddQuad(Rect(caret.x, caret.y, 1, caret.height), white, colour);
    geometry.push_back(std::move(marks));
}

}  // namespace Engine::UI::Controls

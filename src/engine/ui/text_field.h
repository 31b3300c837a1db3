#pragma once
/// A text field: text in one format laid out in the object's box, wrapped, aligned and sized as
/// its auto-size says. A rich text field reads bracket markup instead, with links, inline images
/// of package items and emoji. The text is laid out again only when it, its format or its box
/// changes.
#include <memory>
#include <string>

#include "core/event.h"
#include "engine/ui/object.h"
#include "engine/ui/text/emoji.h"
#include "engine/ui/text/text_format.h"
#include "engine/ui/text/text_layout.h"
#include "engine/ui/text/ubb_parser.h"

namespace Engine::UI {

/// Adds a layout's glyph quads to a look, one primitive an atlas page.
void AppendTextLook(Geometry& geometry, const TextLayout& layout);

class TextField : public Object {
public:
    TextField();

    std::string text() const override { return text_; }
    void SetText(const std::string& text) override;
    const TextFormat& textFormat() const { return format_; }
    void SetTextFormat(const TextFormat& format);
    AutoSizeType autoSize() const { return autoSize_; }
    void SetAutoSize(AutoSizeType autoSize);
    bool singleLine() const { return singleLine_; }
    void SetSingleLine(bool singleLine);

    // Parts of the format, for scripts.
    std::string font() const { return format_.font; }
    void SetFont(const std::string& font);
    int32_t fontSize() const { return format_.size; }
    void SetFontSize(int32_t size);
    Color color() const { return format_.color; }
    void SetColor(const Color& colour);
    AlignType align() const { return format_.align; }
    void SetAlign(AlignType align);
    VertAlignType verticalAlign() const { return format_.verticalAlign; }
    void SetVerticalAlign(VertAlignType align);

    float textWidth();
    float textHeight();
    const TextLayout& layout();

    void Setup(const Json& description) override;

protected:
    /// The runs to lay out; a plain field gives its text in its format.
    virtual RichText Runs() const;
    virtual void Configure(TextLayoutSettings& settings) const;
    /// Lays the text out now when anything changed, taking the size the auto-size gives.
    void Relayout();
    void InvalidateText();
    void BuildLook(Geometry& geometry) override;
    void OnSizeChanged() override;

    std::string text_;
    TextFormat format_;

private:
    TextLayout layout_;
    AutoSizeType autoSize_ = AutoSizeType::Both;
    bool singleLine_ = false;
    bool dirty_ = true;
    bool sizing_ = false;
};

class RichTextField : public TextField {
public:
    RichTextField();

    /// Code points shown as package images; a table the game fills.
    EmojiTable emojies;
    void SetEmojies(EmojiTable table);
    UBBParser& parser() { return parser_; }

    /// Raised with a link's target when a click lands on it.
    Event<std::string> onClickLink;

protected:
    RichText Runs() const override;
    void Configure(TextLayoutSettings& settings) const override;
    void BuildLook(Geometry& geometry) override;

private:
    UBBParser parser_;
};

}  // namespace Engine::UI

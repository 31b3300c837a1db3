/*
 * Lays text out and turns the layout into geometry. A change marks the field dirty and runs
 * Relayout, which asks the virtual Configure and Runs for the settings and runs, builds the layout
 * and, when the auto-size is Both or Height, resizes the object to fit. BuildLook then copies the
 * glyph quads into primitives. The rich field changes what feeds the layout and adds images and
 * link clicks, leaving the dirty and sizing flags to the base.
 */
#include "engine/ui/text_field.h"

#include "engine/render/texture.h"
#include "engine/ui/package.h"
#include "engine/ui/texture_wrapper.h"

namespace Engine::UI {

namespace {

// An empty or unknown name gives the fallback.
AutoSizeType AutoSizeOf(const std::string& text, AutoSizeType fallback) {
    if (text == "none") return AutoSizeType::None;
    if (text == "both") return AutoSizeType::Both;
    if (text == "height") return AutoSizeType::Height;
    if (text == "shrink") return AutoSizeType::Shrink;
    return fallback;
}

}  // namespace

void AppendTextLook(Geometry& geometry, const TextLayout& layout) {
    for (const TextQuads& group : layout.quads()) {
        Primitive p;
        p.texture = group.texture;
        p.vertices.reserve(group.vertices.size());
        // Adding to q instead of subtracting from the size keeps an empty group from wrapping
        // around; a tail of fewer than four vertices is left out.
        for (size_t q = 0; q + 3 < group.vertices.size(); q += 4) {
            const auto first = static_cast<uint32_t>(p.vertices.size());
            for (size_t k = 0; k < 4; ++k) {
                const TextVertex& v = group.vertices[q + k];
                p.vertices.push_back({v.position, v.uv, v.color});
            }
            // Two triangles share the diagonal from corner 0 to corner 2. The second quad has
            // first = 4 and gets 4, 5, 6, 4, 6, 7.
            for (const uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
                p.indices.push_back(first + i);
        }
        geometry.push_back(std::move(p));
    }
}

TextField::TextField() { SetTouchable(false); }

// Lays out at once, so an auto-sized field already has its new size when a setter returns.
void TextField::InvalidateText() {
    dirty_ = true;
    Relayout();
}

void TextField::SetText(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    InvalidateText();
}

void TextField::SetTextFormat(const TextFormat& format) {
    format_ = format;
    InvalidateText();
}

void TextField::SetAutoSize(AutoSizeType autoSize) {
    autoSize_ = autoSize;
    InvalidateText();
}

void TextField::SetSingleLine(bool singleLine) {
    singleLine_ = singleLine;
    InvalidateText();
}

void TextField::SetFont(const std::string& font) {
    format_.font = font;
    InvalidateText();
}

void TextField::SetFontSize(int32_t size) {
    format_.size = size;
    InvalidateText();
}

void TextField::SetColor(const Color& colour) {
    format_.color = colour;
    InvalidateText();
}

void TextField::SetAlign(AlignType align) {
    format_.align = align;
    InvalidateText();
}

void TextField::SetVerticalAlign(VertAlignType align) {
    format_.verticalAlign = align;
    InvalidateText();
}

RichText TextField::Runs() const { return {TextRun{text_, format_}}; }

void TextField::Configure(TextLayoutSettings& settings) const {
    settings.width = width();
    settings.height = height();
    settings.autoSize = autoSize_;
    settings.singleLine = singleLine_;
    settings.format = format_;
}

void TextField::Relayout() {
    if (!dirty_ || sizing_) return;
    dirty_ = false;
    TextLayoutSettings settings;
    Configure(settings);
    layout_.Build(Runs(), settings);
    InvalidateLook();
    if (autoSize_ == AutoSizeType::Both || autoSize_ == AutoSizeType::Height) {
        // SetSize can come back through OnSizeChanged; the flag makes that call return, so fitting
        // the box does not start another layout.
        sizing_ = true;
        SetSize(layout_.width(), layout_.height());
        sizing_ = false;
    }
}

// Brings the layout up to date first, so callers do not read measures of an earlier text.
const TextLayout& TextField::layout() {
    Relayout();
    return layout_;
}

float TextField::textWidth() { return layout().textWidth(); }
float TextField::textHeight() { return layout().textHeight(); }

void TextField::OnSizeChanged() {
    if (sizing_) return;
    dirty_ = true;
    Relayout();
}

void TextField::BuildLook(Geometry& geometry) {
    Relayout();
    AppendTextLook(geometry, layout_);
}

void TextField::Setup(const Json& d) {
    // Decided before the size is set: a text that sized itself to its (still empty) text there
    // would lose the width it is given.
    autoSize_ = AutoSizeOf(d["autoSize"].AsString(), d.Contains("width") ? AutoSizeType::None : autoSize_);
    Object::Setup(d);
    // A key that is absent keeps the current value. The members are set directly because each
    // setter would lay the text out again; one call at the end covers them.
    TextFormat f = format_;
    f.font = d["font"].AsString(f.font);
    f.size = static_cast<int32_t>(d["fontSize"].AsInt(f.size));
    if (d.Contains("color")) f.color = ParseColour(d["color"].AsString(), Color32(f.color));
    const std::string align = d["align"].AsString();
    // A missing alignment changes nothing, while a word other than "center" or "right" means left.
    if (!align.empty())
        f.align = align == "center" ? AlignType::Center : align == "right" ? AlignType::Right : AlignType::Left;
    const std::string valign = d["verticalAlign"].AsString();
    if (!valign.empty())
        f.verticalAlign = valign == "middle"   ? VertAlignType::Middle
                          : valign == "bottom" ? VertAlignType::Bottom
                                               : VertAlignType::Top;
    f.bold = d["bold"].AsBool(f.bold);
    f.italic = d["italic"].AsBool(f.italic);
    f.underline = d["underline"].AsBool(f.underline);
    f.letterSpacing = static_cast<float>(d["letterSpacing"].AsDouble(f.letterSpacing));
    f.lineSpacing = static_cast<float>(d["lineSpacing"].AsDouble(f.lineSpacing));
    f.outline = static_cast<int32_t>(d["outline"].AsInt(f.outline));
    if (d.Contains("outlineColor")) f.outlineColor = ParseColour(d["outlineColor"].AsString(), Color32(f.outlineColor));
    format_ = f;
    singleLine_ = d["singleLine"].AsBool(singleLine_);
    text_ = d["text"].AsString(text_);
    InvalidateText();
}

RichTextField::RichTextField() {
    SetTouchable(true);
    onClick.Add(Delegate<void(EventPtr)>::From([this](const EventPtr& e) {
        // Links are looked up in the field's own space, so the click position is converted first.
        const Vector2 local = GlobalToLocal(e->position);
        if (const TextLink* link = layout().LinkAt(local)) onClickLink.Invoke(link->target);
    }));
}

// Lays the text out again, which filling the public table directly does not do.
void RichTextField::SetEmojies(EmojiTable table) {
    emojies = std::move(table);
    InvalidateText();
}

// The field's format is the base, so it holds wherever no tag overrides it.
RichText RichTextField::Runs() const { return parser_.Parse(text_, format_); }

void RichTextField::Configure(TextLayoutSettings& settings) const {
    TextField::Configure(settings);
    // The settings only point at the table, which stays owned by this field.
    settings.emojis = emojies.empty() ? nullptr : &emojies;
    settings.imageSize = [](const std::string& url) {
        auto item = UIPackage::GetItemByURL(url);
        // An address that finds no item gets a zero size.
        return item ? Vector2(item->width, item->height) : Vector2();
    };
}

void RichTextField::BuildLook(Geometry& geometry) {
    TextField::BuildLook(geometry);
    for (const TextImage& image : layout().images()) {
        auto item = UIPackage::GetItemByURL(image.url);
        auto texture = item ? item->texture() : nullptr;
        // An image without a native texture is not drawn; the rest still are.
        if (!texture || !texture->nativeTexture()) continue;
        Primitive p;
        p.texture = texture->nativeTexture();
        // White leaves the picture in its own colours, whatever the text colour.
        p.AddQuad(image.rect, texture->uvRect(), Color32(255, 255, 255, 255));
        geometry.push_back(std::move(p));
    }
}

}  // namespace Engine::UI

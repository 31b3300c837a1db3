#include "engine/ui/text/text_layout.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "core/text.h"
#include "engine/render/texture.h"
#include "engine/ui/text/font_manager.h"
#include "engine/ui/text/line_breaking.h"

namespace Engine::UI {

namespace {

constexpr char32_t kImageChar = 0xFFFC;
constexpr float kMinScale = 0.1f;
constexpr float kShrinkStep = 0.95f;

enum class Kind : uint8_t { Glyph, Space, LineBreak, Control, Image };

int32_t Scaled(int32_t value, float scale) {
    return value <= 0 ? value : std::max(1, static_cast<int32_t>(std::lround(static_cast<float>(value) * scale)));
}

Kind KindOf(char32_t c) {
    if (c == U'\n') return Kind::LineBreak;
    if (LineBreaking::IsSpace(c)) return Kind::Space;
    if (c < 0x20 || c == 0x7F || c == 0x200B || c == 0xFEFF) return Kind::Control;
    return Kind::Glyph;
}

/// A line drawn along characters of one run: an underline or a strike-through.
struct Stroke {
    int32_t line = -1;
    int32_t run = -1;
    float from = 0;
    float to = 0;
    float y = 0;
    float thickness = 0;
    Color32 color;
};

}  // namespace

/// One character as measured: its font and size, its advance and its vertical extent.
struct TextLayout::Item {
    char32_t code = 0;
    Kind kind = Kind::Glyph;
    int32_t run = 0;
    Font* font = nullptr;
    GlyphStyle style;
    float advance = 0;
    float ascent = 0;
    float descent = 0;
    const std::string* url = nullptr;  // images only
    float imageWidth = 0;
    float imageHeight = 0;
    float x = 0;  // after placement
    int32_t line = 0;
};

TextLayout::TextLayout() = default;
TextLayout::~TextLayout() = default;
TextLayout::TextLayout(TextLayout&&) noexcept = default;
TextLayout& TextLayout::operator=(TextLayout&&) noexcept = default;

void TextLayout::Build(std::string_view text, const TextLayoutSettings& settings) {
    RichText runs(1);
    runs[0].text = std::string(text);
    runs[0].format = settings.format;
    Build(runs, settings);
}

void TextLayout::Build(const RichText& runs, const TextLayoutSettings& settings) {
    LayOut(runs, settings, 1);
    if (settings.autoSize == AutoSizeType::Shrink && !text_.empty()) {
        const bool wraps = settings.wordWrap && !settings.singleLine;
        const auto fits = [&] {
            return textHeight_ <= settings.height + 0.5f && (wraps || textWidth_ <= settings.width + 0.5f);
        };
        if (!fits()) {
            // A first guess from the overflow, then small steps down: wrapping makes the height
            // follow the scale unevenly.
            const float guess = wraps ? std::sqrt(settings.height / textHeight_)
                                      : std::min(settings.width / textWidth_, settings.height / textHeight_);
            float scale = std::clamp(guess, kMinScale, 1.0f);
            LayOut(runs, settings, scale);
            while (!fits() && scale > kMinScale) {
                scale = std::max(kMinScale, scale * kShrinkStep);
                LayOut(runs, settings, scale);
            }
        }
    }
    Emit(runs);
}

void TextLayout::LayOut(const RichText& runs, const TextLayoutSettings& settings, float scale) {
    scale_ = scale;
    text_.clear();
    lines_.clear();
    chars_.clear();
    images_.clear();
    links_.clear();
    quads_.clear();

    // Measure every character.
    std::vector<Item>& items = items_;
    items.clear();
    fonts_.clear();
    const std::shared_ptr<Font> fallback = FontManager::DefaultFont();
    fonts_.push_back(fallback);
    for (size_t r = 0; r < runs.size(); ++r) {
        const TextRun& run = runs[r];
        const TextFormat& f = run.format;
        std::shared_ptr<Font> font = FontManager::GetFont(f.font);
        fonts_.push_back(font);
        GlyphStyle style{Scaled(font->CheckedSize(f.size), scale), f.bold, f.italic, Scaled(f.outline, scale)};
        const FontMetrics metrics = font->Metrics(style.size);
        const float spacing = f.letterSpacing * scale;
        const auto addImage = [&](char32_t code, const std::string& url, float w, float h) {
            Vector2 measured;
            if ((w <= 0 || h <= 0) && settings.imageSize) measured = settings.imageSize(url);
            if (w <= 0) w = measured.x > 0 ? measured.x : static_cast<float>(f.size);
            if (h <= 0) h = measured.y > 0 ? measured.y : static_cast<float>(f.size);
            Item item;
            item.code = code;
            item.kind = Kind::Image;
            item.run = static_cast<int32_t>(r);
            item.style = style;
            item.advance = w * scale + spacing;
            item.ascent = h * scale;
            item.imageWidth = w * scale;
            item.imageHeight = h * scale;
            item.url = &url;
            items.push_back(item);
        };
        if (run.IsImage()) {
            addImage(kImageChar, run.imageUrl, run.imageWidth, run.imageHeight);
            continue;
        }
        size_t pos = 0;
        while (pos < run.text.size()) {
            const char32_t code = Text::DecodeUtf8(run.text, pos);
            if (settings.emojis) {
                if (const auto it = settings.emojis->find(code); it != settings.emojis->end()) {
                    addImage(code, it->second.url, it->second.width, it->second.height);
                    continue;
                }
            }
            Item item;
            item.code = code;
            item.kind = KindOf(code);
            item.run = static_cast<int32_t>(r);
            item.font = font.get();
            item.style = style;
            item.ascent = metrics.ascent;
            item.descent = metrics.descent;
            if (item.kind == Kind::Glyph && !font->HasGlyph(code) && fallback != font && fallback->HasGlyph(code)) {
                item.font = fallback.get();
                const FontMetrics other = fallback->Metrics(style.size);
                item.ascent = other.ascent;
                item.descent = other.descent;
            }
            if (item.kind == Kind::Glyph || item.kind == Kind::Space) {
                item.advance = item.font->Measure(code, style).advance + spacing;
                if (!items.empty()) {
                    Item& before = items.back();
                    if (before.font == item.font && before.style.size == style.size && before.kind == Kind::Glyph) {
                        before.advance += item.font->Kerning(before.code, code, style.size);
                    }
                }
            }
            items.push_back(item);
        }
    }
    for (const Item& item : items)
        text_.push_back(item.code);

    // Break into lines: [first, end) of the items.
    const bool wraps = settings.wordWrap && !settings.singleLine && settings.autoSize != AutoSizeType::Both;
    const float limit = std::max(1.0f, settings.width - 2 * kGutter);
    std::vector<std::pair<size_t, size_t>> spans;
    size_t first = 0;
    size_t breakAt = 0;
    float x = 0;
    for (size_t i = 0; i < items.size();) {
        const Item& item = items[i];
        if (item.kind == Kind::LineBreak && !settings.singleLine) {
            spans.emplace_back(first, i + 1);
            first = breakAt = ++i;
            x = 0;
            continue;
        }
        if (wraps && item.kind != Kind::Space && i > first && x + item.advance > limit) {
            const size_t end = breakAt > first ? breakAt : i;
            spans.emplace_back(first, end);
            first = breakAt = i = end;
            x = 0;
            continue;
        }
        x += item.advance;
        if (i + 1 < items.size() && LineBreaking::CanBreakBetween(item.code, items[i + 1].code)) breakAt = i + 1;
        ++i;
    }
    spans.emplace_back(first, items.size());

    // Measure the lines.
    const TextFormat& base = settings.format;
    const FontMetrics baseMetrics = FontManager::GetFont(base.font)->Metrics(Scaled(base.size, scale));
    const float lineSpacing = base.lineSpacing * scale;
    float y = kGutter;
    float widest = 0;
    for (const auto& [from, to] : spans) {
        TextLine line;
        line.firstChar = static_cast<int32_t>(from);
        line.charCount = static_cast<int32_t>(to - from);
        float ascent = 0;
        float descent = 0;
        float width = 0;
        float visible = 0;
        for (size_t i = from; i < to; ++i) {
            const Item& item = items[i];
            ascent = std::max(ascent, item.ascent);
            descent = std::max(descent, item.descent);
            width += item.advance;
            if (item.kind != Kind::Space && item.kind != Kind::LineBreak) visible = width;
        }
        if (from == to || ascent + descent <= 0) {
            ascent = std::max(ascent, baseMetrics.ascent);
            descent = std::max(descent, baseMetrics.descent);
        }
        line.y = y;
        line.baseline = ascent;
        line.height = ascent + descent;
        line.width = visible;
        widest = std::max(widest, visible);
        y += line.height + lineSpacing;
        lines_.push_back(line);
    }
    textWidth_ = std::ceil(widest + 2 * kGutter);
    textHeight_ = std::ceil(y - lineSpacing + kGutter);

    switch (settings.autoSize) {
        case AutoSizeType::Both:
            width_ = textWidth_;
            height_ = textHeight_;
            break;
        case AutoSizeType::Height:
            width_ = settings.width;
            height_ = textHeight_;
            break;
        default:
            width_ = settings.width;
            height_ = settings.height;
            break;
    }

    // Place the lines by the alignments, and the characters along them.
    const float room = std::max(0.0f, width_ - 2 * kGutter);
    const float alignX = base.align == AlignType::Center ? 0.5f : base.align == AlignType::Right ? 1.0f : 0.0f;
    const float alignY = base.verticalAlign == VertAlignType::Middle   ? 0.5f
                         : base.verticalAlign == VertAlignType::Bottom ? 1.0f
                                                                       : 0.0f;
    const float offsetY = std::max(0.0f, (height_ - textHeight_) * alignY);
    chars_.resize(items.size());
    for (size_t l = 0; l < lines_.size(); ++l) {
        TextLine& line = lines_[l];
        line.x = kGutter + std::max(0.0f, (room - line.width) * alignX);
        line.y += offsetY;
        float pen = line.x;
        for (int32_t i = line.firstChar; i < line.firstChar + line.charCount; ++i) {
            Item& item = items[static_cast<size_t>(i)];
            item.x = pen;
            item.line = static_cast<int32_t>(l);
            chars_[static_cast<size_t>(i)] = TextChar{pen, item.advance, item.line, item.run};
            pen += item.advance;
        }
    }
}

}  // namespace Engine::UI

namespace Engine::UI {

namespace {

enum Layer { kShadow, kOutline, kFill, kLayers };

/// Quads by layer, then by page: shadows are drawn first, outlines next, the glyphs on top.
class QuadSink {
public:
    void Add(Layer layer, int32_t page, const Rect& r, const AtlasSlot& slot, Color32 color) {
        Add(layer, page, r, slot.uvTopLeft, slot.uvBottomRight, color);
    }
    void Add(Layer layer, int32_t page, const Rect& r, Vector2 uvTopLeft, Vector2 uvBottomRight, Color32 color) {
        std::vector<TextVertex>& v = layers_[layer][page];
        v.push_back({Vector2(r.x, r.y), uvTopLeft, color});
        v.push_back({Vector2(r.x + r.width, r.y), Vector2(uvBottomRight.x, uvTopLeft.y), color});
        v.push_back({Vector2(r.x + r.width, r.y + r.height), uvBottomRight, color});
        v.push_back({Vector2(r.x, r.y + r.height), Vector2(uvTopLeft.x, uvBottomRight.y), color});
        last_ = page;
    }
    int32_t lastPage() const { return last_; }

    void MoveInto(std::vector<TextQuads>& out, const GlyphAtlas& atlas) {
        for (auto& pages : layers_) {
            for (auto& [page, vertices] : pages) {
                if (out.empty() || out.back().page != page) out.push_back({page, atlas.Texture(page), {}});
                auto& into = out.back().vertices;
                into.insert(into.end(), vertices.begin(), vertices.end());
            }
        }
    }

private:
    std::array<std::map<int32_t, std::vector<TextVertex>>, kLayers> layers_;
    int32_t last_ = -1;
};

void DrawStroke(QuadSink& sink, GlyphAtlas& atlas, const Stroke& s) {
    if (s.line < 0 || s.to <= s.from) return;
    const int32_t page = sink.lastPage() >= 0 ? sink.lastPage() : atlas.EnsurePage();
    const Vector2 uv = atlas.SolidUv();
    sink.Add(kFill, page, Rect(s.from, s.y, s.to - s.from, s.thickness), uv, uv, s.color);
}

/// Extends a stroke along the next character, or draws it and starts another.
void Extend(QuadSink& sink, GlyphAtlas& atlas, Stroke& stroke, const Stroke& next) {
    if (stroke.line == next.line && stroke.run == next.run && std::abs(stroke.to - next.from) < 0.01f) {
        stroke.to = next.to;
        return;
    }
    DrawStroke(sink, atlas, stroke);
    stroke = next;
}

}  // namespace

void TextLayout::Emit(const RichText& runs) {
    GlyphAtlas& atlas = FontManager::Atlas();
    QuadSink sink;
    Stroke underline;
    Stroke strike;
    for (size_t i = 0; i < items_.size(); ++i) {
        const Item& item = items_[i];
        const TextRun& run = runs[static_cast<size_t>(item.run)];
        const TextFormat& f = run.format;
        const TextLine& line = lines_[static_cast<size_t>(item.line)];
        const float baseline = line.y + line.baseline;
        if (!run.link.empty()) {
            const Rect area(item.x, line.y, item.advance, line.height);
            if (!links_.empty() && links_.back().target == run.link && links_.back().rect.y == line.y &&
                std::abs(links_.back().rect.x + links_.back().rect.width - item.x) < 0.01f) {
                links_.back().rect.width += item.advance;
            } else {
                links_.push_back({area, run.link});
            }
        }
        if (item.kind == Kind::Image) {
            images_.push_back({Rect(item.x, baseline - item.imageHeight, item.imageWidth, item.imageHeight), *item.url,
                               static_cast<int32_t>(i)});
        } else if (item.kind == Kind::Glyph) {
            GlyphStyle fill = item.style;
            fill.outline = 0;
            const Glyph& g = item.font->Rasterise(item.code, fill, atlas);
            const Rect place(item.x + g.left, baseline + g.top, static_cast<float>(g.slot.width),
                             static_cast<float>(g.slot.height));
            if (g.slot.page >= 0) {
                if (f.shadowOffset != Vector2()) {
                    const Vector2 by = f.shadowOffset * scale_;
                    sink.Add(kShadow, g.slot.page, Rect(place.x + by.x, place.y + by.y, place.width, place.height),
                             g.slot, Color32(f.shadowColor));
                }
                sink.Add(kFill, g.slot.page, place, g.slot, Color32(f.color));
            }
            if (item.style.outline > 0) {
                const Glyph& o = item.font->Rasterise(item.code, item.style, atlas);
                if (o.slot.page >= 0) {
                    sink.Add(kOutline, o.slot.page,
                             Rect(item.x + o.left, baseline + o.top, static_cast<float>(o.slot.width),
                                  static_cast<float>(o.slot.height)),
                             o.slot, Color32(f.outlineColor));
                }
            }
        }
        if (item.kind == Kind::LineBreak || item.kind == Kind::Control) continue;
        const float size = static_cast<float>(item.style.size);
        const float thickness = std::max(1.0f, std::round(size / 14));
        if (f.underline) {
            Extend(sink, atlas, underline,
                   {item.line, item.run, item.x, item.x + item.advance,
                    baseline + std::max(1.0f, std::round(size * 0.1f)), thickness, Color32(f.color)});
        }
        if (f.strikethrough) {
            Extend(sink, atlas, strike,
                   {item.line, item.run, item.x, item.x + item.advance, baseline - std::round(size * 0.3f), thickness,
                    Color32(f.color)});
        }
    }
    DrawStroke(sink, atlas, underline);
    DrawStroke(sink, atlas, strike);
    sink.MoveInto(quads_, atlas);
    atlas.Flush();
}

}  // namespace Engine::UI

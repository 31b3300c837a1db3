/*
 * Turns runs into positioned items, lines and characters, in passes that build on one another:
 * Measure makes one item per code point or image, BreakLines cuts the items into spans,
 * MeasureLines gives the spans their sizes, and Place sets the final positions. items_, text_ and
 * chars_ share one index, so a position in one names the same character in the others. Shrinking
 * repeats these passes at smaller scales. Emit runs once, on the last result.
 */
#include "engine/ui/text/text_layout.h"

#include <algorithm>
#include <cmath>

#include "core/text.h"
#include "engine/ui/text/font_manager.h"
#include "engine/ui/text/layout_item.h"
#include "engine/ui/text/line_breaking.h"

namespace Engine::UI {

namespace {

constexpr char32_t kImageChar = 0xFFFC;
constexpr float kMinScale = 0.1f;
constexpr float kShrinkStep = 0.95f;
constexpr float kTabSpaces = 4;

// Zero and negative values pass through, so an outline of 0 stays off, while a positive value
// never rounds away: 1 at scale 0.3 gives 1, not 0.
int32_t Scaled(int32_t value, float scale) {
    return value <= 0 ? value : std::max(1, static_cast<int32_t>(std::lround(static_cast<float>(value) * scale)));
}

// The line break is tested first because it also lies below 0x20 and would otherwise be taken for
// a control character.
ItemKind KindOf(char32_t c) {
    if (c == U'\n') return ItemKind::LineBreak;
    if (LineBreaking::IsSpace(c)) return ItemKind::Space;
    if (c < 0x20 || c == 0x7F || c == 0x200B || c == 0xFEFF) return ItemKind::Control;
    return ItemKind::Glyph;
}

float Fraction(AlignType align) { return align == AlignType::Center ? 0.5f : align == AlignType::Right ? 1.0f : 0.0f; }
float Fraction(VertAlignType align) {
    return align == VertAlignType::Middle ? 0.5f : align == VertAlignType::Bottom ? 1.0f : 0.0f;
}

}  // namespace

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
        // The half pixel absorbs rounding in the sizes. A wrapping layout is judged by height
        // alone, since its lines are already broken to the width.
        const auto fits = [&] {
            return textHeight_ <= settings.height + 0.5f && (wraps || textWidth_ <= settings.width + 0.5f);
        };
        if (!fits()) {
            // A first guess from the overflow, then small steps down: wrapping makes the height
            // follow the scale unevenly.
            const float guess = wraps ? std::sqrt(settings.height / textHeight_)
                                      : std::min(settings.width / textWidth_, settings.height / textHeight_);
            // Wrapped text shrinks in both directions, so its height follows roughly the square of
            // the scale: a text 200 high in a box of 50 starts at sqrt(0.25) = 0.5, then tries
            // 0.475 and so on. The loop ends at kMinScale even if the text still does not fit.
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

// Can run many times in one Build, so it drops the previous attempt first; Measure clears the
// items, fonts and text itself. Emit appends to images_, links_ and quads_ and relies on their
// being emptied here.
void TextLayout::LayOut(const RichText& runs, const TextLayoutSettings& settings, float scale) {
    scale_ = scale;
    lines_.clear();
    chars_.clear();
    images_.clear();
    links_.clear();
    quads_.clear();
    Measure(runs, settings);
    MeasureLines(BreakLines(settings), settings);
    Place(settings);
}

void TextLayout::Measure(const RichText& runs, const TextLayoutSettings& settings) {
    items_.clear();
    fonts_.clear();
    text_.clear();
    const std::shared_ptr<Font> fallback = FontManager::DefaultFont();
    // Items hold plain pointers to fonts. The shared pointers in fonts_ keep those fonts alive
    // until Emit has drawn with them.
    fonts_.push_back(fallback);
    for (size_t r = 0; r < runs.size(); ++r) {
        const TextRun& run = runs[r];
        const TextFormat& f = run.format;
        std::shared_ptr<Font> font = FontManager::GetFont(f.font);
        fonts_.push_back(font);
        LayoutItem proto;
        proto.run = static_cast<int32_t>(r);
        proto.font = font.get();
        proto.style =
            GlyphStyle{Scaled(font->CheckedSize(f.size), scale_), f.bold, f.italic, Scaled(f.outline, scale_)};
        if (run.IsImage()) {
            AddImage(proto, f, settings, kImageChar, run.imageUrl, run.imageWidth, run.imageHeight);
            continue;
        }
        const FontMetrics metrics = font->Metrics(proto.style.size);
        proto.ascent = metrics.ascent;
        proto.descent = metrics.descent;
        size_t pos = 0;
        while (pos < run.text.size()) {
            const char32_t code = Text::DecodeUtf8(run.text, pos);
            if (settings.emojis) {
                if (const auto it = settings.emojis->find(code); it != settings.emojis->end()) {
                    AddImage(proto, f, settings, code, it->second.url, it->second.width, it->second.height);
                    continue;
                }
            }
            LayoutItem item = proto;
            item.code = code;
            item.kind = KindOf(code);
            // The fallback font takes over one character at a time and brings its own ascent and
            // descent, so the line grows to hold it. When neither font has the character, the
            // run's font keeps it.
            if (item.kind == ItemKind::Glyph && !font->HasGlyph(code) && fallback != font && fallback->HasGlyph(code)) {
                item.font = fallback.get();
                const FontMetrics other = fallback->Metrics(item.style.size);
                item.ascent = other.ascent;
                item.descent = other.descent;
            }
            AddGlyph(item, f.letterSpacing * scale_);
        }
    }
}

void TextLayout::AddGlyph(LayoutItem& item, float spacing) {
    if (item.kind == ItemKind::Glyph || item.kind == ItemKind::Space) {
        // Fonts draw no tab: it takes the room of four spaces.
        const float advance = item.code == U'\t' ? kTabSpaces * item.font->Measure(U' ', item.style).advance
                                                 : item.font->Measure(item.code, item.style).advance;
        item.advance = advance + spacing;
        if (!items_.empty()) {
            LayoutItem& before = items_.back();
            // Kerning goes into the advance of the glyph already stored, because that moves the
            // current one: an advance of 10 with kerning -1.5 becomes 8.5. It has to happen before
            // BreakLines, which adds up these advances. Both characters must use the same font and
            // size, since the kerning value belongs to that pair.
            if (before.font == item.font && before.style.size == item.style.size && before.kind == ItemKind::Glyph) {
                before.advance += item.font->Kerning(before.code, item.code, item.style.size);
            }
        }
    }
    items_.push_back(item);
    text_.push_back(item.code);
}

void TextLayout::AddImage(const LayoutItem& proto, const TextFormat& format, const TextLayoutSettings& settings,
                          char32_t code, const std::string& url, float width, float height) {
    Vector2 measured;
    if ((width <= 0 || height <= 0) && settings.imageSize) measured = settings.imageSize(url);
    const auto size = static_cast<float>(format.size);
    // Each missing side is filled on its own, without keeping proportions: a given width of 64
    // with a measured size of 32 by 32 gives 64 by 32. The text size used as the last resort is
    // unscaled here, as scale_ is applied once to the result below.
    if (width <= 0) width = measured.x > 0 ? measured.x : size;
    if (height <= 0) height = measured.y > 0 ? measured.y : size;
    LayoutItem item = proto;
    item.code = code;
    item.kind = ItemKind::Image;
    item.font = nullptr;
    item.imageWidth = width * scale_;
    item.imageHeight = height * scale_;
    item.advance = item.imageWidth + format.letterSpacing * scale_;
    item.ascent = item.imageHeight;  // the image stands on the baseline
    item.descent = 0;
    // Only the address is kept, so the string must outlive the Emit call that copies it.
    item.url = &url;
    items_.push_back(item);
    text_.push_back(code);
}

// Fills lines greedily and returns spans that follow one another without gaps, so every item
// belongs to exactly one line.
std::vector<std::pair<size_t, size_t>> TextLayout::BreakLines(const TextLayoutSettings& settings) const {
    const bool wraps = settings.wordWrap && !settings.singleLine && settings.autoSize != AutoSizeType::Both;
    const float limit = std::max(1.0f, settings.width - 2 * kGutter);
    std::vector<std::pair<size_t, size_t>> spans;  // [first, end) of the items
    size_t first = 0;
    size_t breakAt = 0;  // where the line may end, after the last allowed break so far
    float x = 0;
    for (size_t i = 0; i < items_.size();) {
        const LayoutItem& item = items_[i];
        if (item.kind == ItemKind::LineBreak && !settings.singleLine) {
            spans.emplace_back(first, i + 1);
            first = breakAt = ++i;
            x = 0;
            continue;
        }
        // Spaces hang past the edge; anything else that does not fit starts a new line.
        if (wraps && item.kind != ItemKind::Space && i > first && x + item.advance > limit) {
            // Goes back to the last allowed break, or cuts right here when the line has none. With
            // items 10 wide and a limit of 50, "abcd efg" reaches x = 50 after the space; "e" does
            // not fit, and the line ends after the space if a break is allowed there. The
            // condition `i > first` leaves at least one item on each wrapped line; without it an
            // item wider than the limit would loop forever.
            const size_t end = breakAt > first ? breakAt : i;
            spans.emplace_back(first, end);
            // `i` moves back too, so that the items after the break are measured again on the new
            // line.
            first = breakAt = i = end;
            x = 0;
            continue;
        }
        x += item.advance;
        if (i + 1 < items_.size() && LineBreaking::CanBreakBetween(item.code, items_[i + 1].code)) breakAt = i + 1;
        ++i;
    }
    // The last span is added even when it is empty. An empty text thus has one line, and a text
    // ending in a line break has an empty last line where the caret can stand.
    spans.emplace_back(first, items_.size());
    return spans;
}

void TextLayout::MeasureLines(const std::vector<std::pair<size_t, size_t>>& spans, const TextLayoutSettings& settings) {
    const TextFormat& base = settings.format;
    const FontMetrics empty = FontManager::GetFont(base.font)->Metrics(Scaled(base.size, scale_));
    const float lineSpacing = base.lineSpacing * scale_;
    float y = kGutter;
    float widest = 0;
    for (const auto& [from, to] : spans) {
        TextLine line;
        line.firstChar = static_cast<int32_t>(from);
        line.charCount = static_cast<int32_t>(to - from);
        float ascent = 0;
        float descent = 0;
        float width = 0;
        for (size_t i = from; i < to; ++i) {
            const LayoutItem& item = items_[i];
            ascent = std::max(ascent, item.ascent);
            descent = std::max(descent, item.descent);
            width += item.advance;
            // The width is taken over only at characters that are neither spaces nor line breaks,
            // so inner spaces count but those at the end do not disturb the alignment.
            if (item.kind != ItemKind::Space && item.kind != ItemKind::LineBreak) line.width = width;
        }
        if (ascent + descent <= 0) {  // an empty line is as tall as the base format's font
            ascent = empty.ascent;
            descent = empty.descent;
        }
        line.y = y;
        line.baseline = ascent;
        line.height = ascent + descent;
        widest = std::max(widest, line.width);
        y += line.height + lineSpacing;
        lines_.push_back(line);
    }
    textWidth_ = std::ceil(widest + 2 * kGutter);
    // The loop adds spacing after the last line as well, and it is taken off here. Two lines of 20
    // with a spacing of 4 bring y to 2 + 24 + 24 = 50, and the height is 50 - 4 + 2 = 48.
    textHeight_ = std::ceil(y - lineSpacing + kGutter);
}

void TextLayout::Place(const TextLayoutSettings& settings) {
    width_ = settings.autoSize == AutoSizeType::Both ? textWidth_ : settings.width;
    height_ = settings.autoSize == AutoSizeType::Both || settings.autoSize == AutoSizeType::Height ? textHeight_
                                                                                                   : settings.height;
    // Text larger than the box gets no room, and the offsets stop at zero, so it overflows to the
    // right and the bottom instead of losing its start.
    const float room = std::max(0.0f, width_ - 2 * kGutter);
    const float alignX = Fraction(settings.format.align);
    // Lines start on whole pixels, so glyphs are not blurred by sampling between texels.
    const float offsetY = std::round(std::max(0.0f, (height_ - textHeight_) * Fraction(settings.format.verticalAlign)));
    chars_.resize(items_.size());
    for (size_t l = 0; l < lines_.size(); ++l) {
        TextLine& line = lines_[l];
        line.x = kGutter + std::round(std::max(0.0f, (room - line.width) * alignX));
        line.y += offsetY;
        float pen = line.x;
        for (int32_t i = line.firstChar; i < line.firstChar + line.charCount; ++i) {
            LayoutItem& item = items_[static_cast<size_t>(i)];
            item.x = pen;
            item.line = static_cast<int32_t>(l);
            chars_[static_cast<size_t>(i)] = TextChar{pen, item.advance, item.line, item.run};
            pen += item.advance;
        }
    }
}

}  // namespace Engine::UI

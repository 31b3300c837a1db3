/*
 * Turns the placed items into textured quads, link areas and image rectangles. Emit walks the
 * items in text order, rasterises glyphs into the shared atlas and collects their quads in a
 * QuadSink, which sorts them by layer and page. Underlines and strike-throughs grow as pending
 * strokes and are drawn when they are interrupted or the text ends. Only then are the quads moved
 * to quads_ and the atlas flushed. Place must have run before, as each item's x and line are read
 * here.
 */
#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "engine/render/texture.h"
#include "engine/ui/text/font_manager.h"
#include "engine/ui/text/layout_item.h"
#include "engine/ui/text/text_layout.h"

namespace Engine::UI {

namespace {

// The order is the drawing order, and kLayers is the number of layers.
enum Layer { kShadow, kOutline, kFill, kLayers };

/// A line drawn along characters of one run: an underline or a strike-through.
struct Stroke {
    // A negative line marks a stroke that has not begun; DrawStroke skips it, and it never matches
    // a real item.
    int32_t line = -1;
    int32_t run = -1;
    float from = 0;
    float to = 0;
    float y = 0;
    float thickness = 0;
    Color32 color;
};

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
                // A group is continued only if it is the last one, because joining an earlier
                // group would change the drawing order. Shadows and fills that both use pages 0
                // and 1 give the groups 0, 1, 0, 1, so a page can appear more than once.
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
    // Reusing the page of the latest quad avoids another group. When nothing has been drawn yet,
    // as with underlined spaces alone, a page is requested from the atlas.
    const int32_t page = sink.lastPage() >= 0 ? sink.lastPage() : atlas.EnsurePage();
    // Both corners get the same uv, so the whole quad samples one solid spot. That uv is used with
    // whichever page was chosen, so the spot must lie at the same place on all pages.
    const Vector2 uv = atlas.SolidUv();
    sink.Add(kFill, page, Rect(s.from, s.y, s.to - s.from, s.thickness), uv, uv, s.color);
}

/// Extends a stroke along the next character, or draws it and starts another.
void Extend(QuadSink& sink, GlyphAtlas& atlas, Stroke& stroke, const Stroke& next) {
    // Within one run and line the colour, height and thickness agree, so only the end has to move.
    // The tolerance allows for float error in the summed advances.
    if (stroke.line == next.line && stroke.run == next.run && std::abs(stroke.to - next.from) < 0.01f) {
        stroke.to = next.to;
        return;
    }
    DrawStroke(sink, atlas, stroke);
    stroke = next;
}

/// A glyph's quads: its shadow, its outline and itself.
void EmitGlyph(QuadSink& sink, GlyphAtlas& atlas, const LayoutItem& item, const TextFormat& f, float baseline,
               float scale) {
    GlyphStyle fill = item.style;
    // The fill is rasterised without the outline, as a separate glyph with its own slot and
    // offsets. The shadow reuses the fill's slot, so it does not include the outline.
    fill.outline = 0;
    const Glyph& g = item.font->Rasterise(item.code, fill, atlas);
    const Rect place(item.x + g.left, baseline + g.top, static_cast<float>(g.slot.width),
                     static_cast<float>(g.slot.height));
    if (g.slot.page >= 0) {
        if (f.shadowOffset != Vector2()) {
            const Vector2 by = f.shadowOffset * scale;
            sink.Add(kShadow, g.slot.page, Rect(place.x + by.x, place.y + by.y, place.width, place.height), g.slot,
                     Color32(f.shadowColor));
        }
        sink.Add(kFill, g.slot.page, place, g.slot, Color32(f.color));
    }
    if (item.style.outline <= 0) return;
    const Glyph& o = item.font->Rasterise(item.code, item.style, atlas);
    if (o.slot.page < 0) return;
    sink.Add(
        kOutline, o.slot.page,
        Rect(item.x + o.left, baseline + o.top, static_cast<float>(o.slot.width), static_cast<float>(o.slot.height)),
        o.slot, Color32(f.outlineColor));
}

}  // namespace

void TextLayout::Emit(const RichText& runs) {
    GlyphAtlas& atlas = FontManager::Atlas();
    QuadSink sink;
    Stroke underline;
    Stroke strike;
    for (size_t i = 0; i < items_.size(); ++i) {
        const LayoutItem& item = items_[i];
        const TextRun& run = runs[static_cast<size_t>(item.run)];
        const TextFormat& f = run.format;
        const TextLine& line = lines_[static_cast<size_t>(item.line)];
        const float baseline = line.y + line.baseline;
        if (!run.link.empty()) {
            const Rect area(item.x, line.y, item.advance, line.height);
            // Neighbouring items with the same target become one rectangle, even across runs, for
            // instance when part of a link is bold. A new line changes y and starts another
            // rectangle.
            if (!links_.empty() && links_.back().target == run.link && links_.back().rect.y == line.y &&
                std::abs(links_.back().rect.x + links_.back().rect.width - item.x) < 0.01f) {
                links_.back().rect.width += item.advance;
            } else {
                links_.push_back({area, run.link});
            }
        }
        if (item.kind == ItemKind::Image) {
            images_.push_back({Rect(item.x, baseline - item.imageHeight, item.imageWidth, item.imageHeight), *item.url,
                               static_cast<int32_t>(i)});
        } else if (item.kind == ItemKind::Glyph) {
            EmitGlyph(sink, atlas, item, f, baseline, scale_);
        }
        // Spaces and images pass this point, so a stroke runs on through them without a gap.
        if (item.kind == ItemKind::LineBreak || item.kind == ItemKind::Control) continue;
        const float size = static_cast<float>(item.style.size);
        // At size 28 a stroke is 2 thick, the underline starts 3 below the baseline and the
        // strike-through 8 above it. Small text still gets a thickness of one pixel.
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
    // The strokes still pending have no following item to draw them, and they must reach the sink
    // before its quads are moved out.
    DrawStroke(sink, atlas, underline);
    DrawStroke(sink, atlas, strike);
    sink.MoveInto(quads_, atlas);
    atlas.Flush();
}

}  // namespace Engine::UI

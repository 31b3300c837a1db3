#pragma once
/// The layout's own record of one character, shared by its measuring and its drawing halves.
#include <cstdint>
#include <string>

#include "engine/ui/text/font.h"

namespace Engine::UI {

enum class ItemKind : uint8_t { Glyph, Space, LineBreak, Control, Image };

/// One character as measured and placed: its font and size, its advance and vertical extent.
struct LayoutItem {
    char32_t code = 0;
    ItemKind kind = ItemKind::Glyph;
    int32_t run = 0;
    Font* font = nullptr;  // kept alive by the layout's fonts
    GlyphStyle style;
    float advance = 0;
    float ascent = 0;
    float descent = 0;
    const std::string* url = nullptr;  // images only, valid while the layout is built
    float imageWidth = 0;
    float imageHeight = 0;
    float x = 0;  // after placement
    int32_t line = 0;
};

}  // namespace Engine::UI

#pragma once
/// The emoji table that a text field is given: a code point with an entry is laid out as an inline
/// image of the entry's item in place of its glyph.
#include <cstdint>
#include <map>
#include <string>

namespace Engine::UI {

struct Emoji {
    Emoji() = default;
    explicit Emoji(std::string url, float width = 0, float height = 0)
        : url(std::move(url)), width(width), height(height) {}

    /// The address of the image item ("ui://...").
    std::string url;
    /// The image's size in pixels; 0 takes the size of the text around it.
    float width = 0;
    float height = 0;

    bool operator==(const Emoji&) const = default;
};

/// Code point -> entry, walked in the order of the code points.
using EmojiTable = std::map<uint32_t, Emoji>;

}  // namespace Engine::UI

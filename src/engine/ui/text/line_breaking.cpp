/*
 * Sorts characters by code point alone, with no state, so the break rule and the word test rest on
 * the same space, ideograph and punctuation tests, and widening one list shifts both.
 */
#include "engine/ui/text/line_breaking.h"

#include <string_view>

namespace Engine::UI::LineBreaking {

namespace {

constexpr std::u32string_view kClosing =
    U",.!?;:)]}%'\u00BB\u2019\u201D\u2026\u2014\u3001\u3002\u3009\u300B\u300D\u300F\u3011\u3015\u3017\u3019"
    U"\u301E\u30FC\u3005\uFF01\uFF05\uFF09\uFF0C\uFF0E\uFF1A\uFF1B\uFF1F\uFF3D\uFF5D\uFF63";
constexpr std::u32string_view kOpening =
    U"([{\u00AB\u2018\u201C\u3008\u300A\u300C\u300E\u3010\u3014\u3016\u3018\u301D\uFF08\uFF3B\uFF5B\uFF62";
constexpr char32_t kImage = 0xFFFC;

}  // namespace

bool IsSpace(char32_t c) { return c == U' ' || c == U'\t' || c == 0x3000 || c == 0xA0; }

bool IsIdeographic(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x1F300 && c <= 0x1FAFF) || (c >= 0x20000 && c <= 0x3FFFF) ||
           c == kImage;
}

bool IsClosingPunctuation(char32_t c) { return kClosing.find(c) != std::u32string_view::npos; }
bool IsOpeningPunctuation(char32_t c) { return kOpening.find(c) != std::u32string_view::npos; }

bool CanBreakBetween(char32_t before, char32_t after) {
    // These refusals come first because "，" (U+FF0C) also counts as ideographic and would
    // otherwise allow a break before it. In a run of spaces they leave only the gap after the last
    // one.
    if (IsSpace(after) || IsClosingPunctuation(after) || IsOpeningPunctuation(before)) return false;
    if (IsSpace(before)) return true;
    return IsIdeographic(before) || IsIdeographic(after);
}

bool IsWordChar(char32_t c) {
    if (c < 0x80) return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z') || c == U'_';
    // Beyond ASCII a character makes words unless it is excluded here, so "é" does and U+2026 does
    // not.
    return !IsSpace(c) && !IsIdeographic(c) && !IsClosingPunctuation(c) && !IsOpeningPunctuation(c) &&
           !(c >= 0x2000 && c <= 0x206F);
}

}  // namespace Engine::UI::LineBreaking

/*
 * Converts positions in a UTF-8 text between bytes, code points and UTF-16 units. Each conversion
 * hands Walk a test on one count and reads another count at the place where it stopped, so each
 * costs a pass from the start of the text. Nothing is kept between calls.
 */
#include "engine/ui/text/text_index.h"

#include "core/text.h"

namespace Engine::UI::TextIndex {

namespace {

/// Walks the characters until `stop` says the one at hand is past the wanted place, and returns
/// the counts at that place.
struct Counts {
    size_t byte = 0;
    size_t codePoint = 0;
    size_t unit = 0;
};

template <class Stop>
Counts Walk(std::string_view text, Stop stop) {
    Counts at;
    while (at.byte < text.size()) {
        size_t next = at.byte;
        const char32_t c = Text::DecodeUtf8(text, next);
        Counts after{next, at.codePoint + 1, at.unit + (c > 0xFFFF ? 2u : 1u)};
        // The test sees the counts after the character, and a hit leaves `at` before it, so a
        // place inside a character falls back to its start. For a one-byte letter followed by a
        // four-byte character above U+FFFF, ByteOfUtf16 of unit 2 sees unit 3 after the second
        // character and returns byte 1.
        if (stop(after)) break;
        at = after;
    }
    return at;
}

}  // namespace

size_t CodePointCount(std::string_view text) {
    return Walk(text, [](const Counts&) { return false; }).codePoint;
}
size_t Utf16Length(std::string_view text) {
    return Walk(text, [](const Counts&) { return false; }).unit;
}

size_t ByteOfCodePoint(std::string_view text, size_t codePoint) {
    return Walk(text, [codePoint](const Counts& c) { return c.codePoint > codePoint; }).byte;
}
size_t CodePointOfByte(std::string_view text, size_t byte) {
    return Walk(text, [byte](const Counts& c) { return c.byte > byte; }).codePoint;
}
size_t Utf16OfCodePoint(std::string_view text, size_t codePoint) {
    return Walk(text, [codePoint](const Counts& c) { return c.codePoint > codePoint; }).unit;
}
size_t CodePointOfUtf16(std::string_view text, size_t unit) {
    return Walk(text, [unit](const Counts& c) { return c.unit > unit; }).codePoint;
}
size_t ByteOfUtf16(std::string_view text, size_t unit) {
    return Walk(text, [unit](const Counts& c) { return c.unit > unit; }).byte;
}
size_t Utf16OfByte(std::string_view text, size_t byte) {
    return Walk(text, [byte](const Counts& c) { return c.byte > byte; }).unit;
}

std::string_view SubstrCodePoints(std::string_view text, size_t start, size_t count) {
    const size_t from = ByteOfCodePoint(text, start);
    // `from` is at most the text's size, so substr cannot throw, and a start past the end gives an
    // empty view.
    const std::string_view rest = text.substr(from);
    return count == std::string_view::npos ? rest : rest.substr(0, ByteOfCodePoint(rest, count));
}

}  // namespace Engine::UI::TextIndex

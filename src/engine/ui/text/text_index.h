#pragma once
/// Positions in a UTF-8 text counted three ways: bytes, code points (the host's characters), and
/// UTF-16 units (what scripts count in, where a character above U+FFFF takes two). A position is a
/// place between characters, from 0 to the length; one past the end, or inside a character, is
/// moved to the nearest place at or before it. Invalid UTF-8 counts one character a byte.
#include <cstddef>
#include <string>
#include <string_view>

namespace Engine::UI::TextIndex {

size_t CodePointCount(std::string_view text);
size_t Utf16Length(std::string_view text);

size_t ByteOfCodePoint(std::string_view text, size_t codePoint);
size_t CodePointOfByte(std::string_view text, size_t byte);
size_t Utf16OfCodePoint(std::string_view text, size_t codePoint);
/// A UTF-16 position between the two halves of a pair counts as the character's start.
size_t CodePointOfUtf16(std::string_view text, size_t unit);
size_t ByteOfUtf16(std::string_view text, size_t unit);
size_t Utf16OfByte(std::string_view text, size_t byte);

/// The text from code point `start`, `count` code points long (to the end when too few).
std::string_view SubstrCodePoints(std::string_view text, size_t start, size_t count = std::string_view::npos);

}  // namespace Engine::UI::TextIndex

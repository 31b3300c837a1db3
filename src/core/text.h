#pragma once
/// Small text helpers over UTF-8 std::string. Nothing here depends on the process locale.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Text {

bool StartsWith(std::string_view text, std::string_view prefix);
bool EndsWith(std::string_view text, std::string_view suffix);
bool Contains(std::string_view text, std::string_view part);

/// Lower-cases ASCII letters only; other bytes stay as they are.
std::string ToLowerAscii(std::string_view text);
std::string ToUpperAscii(std::string_view text);

std::string_view Trim(std::string_view text);
std::vector<std::string> Split(std::string_view text, char separator);
std::vector<std::string> Split(std::string_view text, std::string_view separator);
std::string Join(const std::vector<std::string>& parts, std::string_view separator);
std::string Replace(std::string_view text, std::string_view from, std::string_view to);

/// Appends the UTF-8 form of one code point.
void AppendUtf8(std::string& out, char32_t codePoint);

/// Decodes one code point at `pos` and advances it; an invalid sequence yields U+FFFD and
/// advances by one byte.
char32_t DecodeUtf8(std::string_view text, size_t& pos);

/// Replaces every invalid UTF-8 sequence by U+FFFD.
std::string SanitizeUtf8(std::string_view bytes);

/// The text as a double-quoted Lua string literal that reads back as the same bytes. Quotes,
/// backslashes, line breaks and other control bytes are escaped; every other byte, UTF-8 included,
/// stands as it is, so a plain text comes out as itself between quotes.
std::string LuaQuoted(std::string_view text);

/// Parses a whole decimal integer; false when the text is not one or does not fit.
bool ParseInt(std::string_view text, int64_t& value);
bool ParseDouble(std::string_view text, double& value);

}  // namespace Engine::Text

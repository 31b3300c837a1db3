/*
 * Converts text between UTF-8, GBK, UTF-16 and UTF-32, and holds small parsers for versions, user
 * ids and Base64. The GBK helpers work as a pair: GetStringByLimit encodes, cuts at a byte count
 * and decodes again, while GetGBLength needs the encoded size alone. DecodeMarkedText picks a
 * decoder by the byte order mark. Damaged text turns into replacement characters, whereas
 * malformed Base64 or a negative limit raises an error.
 */
#include <iconv.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <iterator>

#include "core/error.h"
#include "core/text.h"
#include "framework/util.h"
#include "framework/util_detail.h"

namespace Korvane {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

/// One iconv conversion; made per call, since a descriptor must not be shared between threads.
class Converter {
public:
    Converter(const char* to, const char* from) : descriptor_(iconv_open(to, from)) {
        // iconv_open signals failure with (iconv_t)-1, not null. Throwing here also keeps the
        // destructor from closing an invalid descriptor.
        if (descriptor_ == reinterpret_cast<iconv_t>(-1)) {
            throw Engine::Error(std::string("The text encoding is not available: ") + from + " to " + to);
        }
    }
    ~Converter() { iconv_close(descriptor_); }
    Converter(const Converter&) = delete;
    Converter& operator=(const Converter&) = delete;

    /// Converts as much as it can; `in` and `out` advance. The result is iconv's errno, 0 on success.
    int Convert(const char*& in, size_t& inLeft, char*& out, size_t& outLeft) {
        auto* input = const_cast<char*>(in);
        const size_t result = iconv(descriptor_, &input, &inLeft, &out, &outLeft);
        in = input;
        // A result other than -1 counts as success, even a positive one, which is iconv's tally of
        // inexact conversions. errno has to be read before another call can change it.
        return result == static_cast<size_t>(-1) ? errno : 0;
    }
    // Null buffers put the descriptor back into its initial state, so a failed character leaves
    // nothing behind for the next one.
    void Reset() { iconv(descriptor_, nullptr, nullptr, nullptr, nullptr); }

private:
    iconv_t descriptor_;
};

// Character by character, so that one GBK lacks costs one "?" and the rest still converts.
std::string EncodeGbk(std::string_view text) {
    Converter converter("GBK", "UTF-8");
    std::string out;
    out.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t start = pos;
        const char32_t cp = Engine::Text::DecodeUtf8(text, pos);
        // ASCII has the same single byte in GBK, so it skips iconv. In all, "a中😀" takes 1 + 2 + 1
        // = 4 bytes, the last being '?'.
        if (cp < 0x80) {
            out += static_cast<char>(cp);
            continue;
        }
        const char* in = text.data() + start;
        size_t inLeft = pos - start;
        std::array<char, 8> buffer;
        char* written = buffer.data();
        size_t outLeft = buffer.size();
        // DecodeUtf8 yields U+FFFD for damaged input, so this test catches bad bytes as well as a
        // genuine U+FFFD in the text.
        if (cp == kReplacement || converter.Convert(in, inLeft, written, outLeft) != 0) {
            out += '?';
            converter.Reset();
        } else {
            out.append(buffer.data(), written);
        }
    }
    return out;
}

// A lead byte cut off at the end yields nothing; a byte that starts no character yields U+FFFD.
std::string DecodeGbk(std::string_view bytes) {
    Converter converter("UTF-8", "GBK");
    // No GBK byte becomes more than three UTF-8 bytes.
    std::string out(bytes.size() * 3 + 3, '\0');
    const char* in = bytes.data();
    size_t inLeft = bytes.size();
    char* written = out.data();
    size_t outLeft = out.size();
    // One Convert call runs to the end or to the first problem, and the loop resumes behind an
    // invalid byte. `in`, `written` and both remaining counts carry the position between calls.
    while (inLeft > 0) {
        const int error = converter.Convert(in, inLeft, written, outLeft);
        if (error == EINVAL) break;
        // Writes U+FFFD as its three UTF-8 bytes and skips a single input byte, so decoding picks
        // up again at the very next one. The three bytes stay within the buffer's allowance of
        // three per input byte.
        if (error == EILSEQ) {
            *written++ = '\xEF';
            *written++ = '\xBF';
            *written++ = '\xBD';
            outLeft -= 3;
            ++in;
            --inLeft;
            converter.Reset();
        } else if (error != 0) {
            throw Engine::DataError("The GBK text could not be converted");
        }
    }
    out.resize(static_cast<size_t>(written - out.data()));
    return out;
}

// Builds the value from the most significant byte down: 4E 2D gives 0x4E2D in big-endian order and
// 0x2D4E in little-endian. A size above 4 would push the first bytes out of the result.
uint32_t ReadUnit(const uint8_t* at, size_t size, bool bigEndian) {
    uint32_t value = 0;
    for (size_t i = 0; i < size; ++i) {
        const uint8_t byte = at[bigEndian ? i : size - 1 - i];
        value = (value << 8) | byte;
    }
    return value;
}

std::string DecodeUtf16(Engine::ByteSpan bytes, bool bigEndian) {
    std::string out;
    size_t i = 0;
    const auto more = [&] { return i + 2 <= bytes.size(); };
    while (more()) {
        const uint32_t unit = ReadUnit(bytes.data() + i, 2, bigEndian);
        i += 2;
        // A high surrogate needs a low one right behind it. D83D DE00 becomes 0x10000 + (0x3D <<
        // 10) + 0x200 = 0x1F600. If the second unit does not fit, i stays put and that unit is
        // decoded by itself in the next round.
        if (unit >= 0xD800 && unit < 0xDC00 && more()) {
            const uint32_t low = ReadUnit(bytes.data() + i, 2, bigEndian);
            if (low >= 0xDC00 && low < 0xE000) {
                i += 2;
                Engine::Text::AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                continue;
            }
        }
        // A lone surrogate becomes U+FFFD there.
        Engine::Text::AppendUtf8(out, static_cast<char32_t>(unit));
    }
    // An odd byte left at the end counts as one damaged character.
    if (i < bytes.size()) Engine::Text::AppendUtf8(out, kReplacement);
    return out;
}

std::string DecodeUtf32(Engine::ByteSpan bytes, bool bigEndian) {
    std::string out;
    size_t i = 0;
    for (; i + 4 <= bytes.size(); i += 4) {
        Engine::Text::AppendUtf8(out, static_cast<char32_t>(ReadUnit(bytes.data() + i, 4, bigEndian)));
    }
    // One to three leftover bytes give a single U+FFFD.
    if (i < bytes.size()) Engine::Text::AppendUtf8(out, kReplacement);
    return out;
}

bool StartsWith(Engine::ByteSpan bytes, std::initializer_list<uint8_t> mark) {
    // The size test comes first, so std::equal cannot read past a block shorter than the mark.
    return bytes.size() >= mark.size() && std::equal(mark.begin(), mark.end(), bytes.begin());
}

int Base64Value(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    // '=' lands here too, which is how padding in the wrong place is rejected.
    return -1;
}

bool IsBase64Space(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

}  // namespace

std::string UtilDetail::DecodeMarkedText(Engine::ByteSpan bytes) {
    // UTF-32 little-endian first: its mark begins with the UTF-16 one.
    if (StartsWith(bytes, {0xFF, 0xFE, 0x00, 0x00})) return DecodeUtf32(bytes.subspan(4), false);
    if (StartsWith(bytes, {0x00, 0x00, 0xFE, 0xFF})) return DecodeUtf32(bytes.subspan(4), true);
    if (StartsWith(bytes, {0xFF, 0xFE})) return DecodeUtf16(bytes.subspan(2), false);
    if (StartsWith(bytes, {0xFE, 0xFF})) return DecodeUtf16(bytes.subspan(2), true);
    if (StartsWith(bytes, {0xEF, 0xBB, 0xBF})) bytes = bytes.subspan(3);
    // Bytes without a mark are taken as UTF-8 as well.
    return Engine::Text::SanitizeUtf8(Engine::AsText(bytes));
}

int32_t Util::GetGBLength(std::string_view utf8String) { return static_cast<int32_t>(EncodeGbk(utf8String).size()); }

std::string Util::GetStringByLimit(std::string_view utf8String, int32_t limit) {
    if (limit < 0) throw Engine::ArgumentError("The GBK byte limit must not be negative: " + std::to_string(limit));
    const std::string gbk = EncodeGbk(utf8String);
    // substr clamps a limit beyond the end. A cut through a two-byte character loses that
    // character: "a中文" is 5 bytes, a limit of 4 leaves half of "文", and the result is "a中".
    // Characters that GBK lacks return as '?'.
    return DecodeGbk(std::string_view(gbk).substr(0, static_cast<size_t>(limit)));
}

// Keeps the first two parts: "1.2.3" gives "1.2".
std::string Util::GetBaseVersion(std::string_view version) {
    const std::vector<std::string> parts = Engine::Text::Split(version, '.');
    if (parts.size() < 2) throw Engine::ArgumentError("The version has no second part: " + std::string(version));
    return parts[0] + "." + parts[1];
}

std::string Util::Uid(std::string_view uid) {
    // Keeps what follows the last underscore: "s1_20_345" gives "345". Text without one is
    // returned whole, and a trailing underscore leaves an empty result.
    const size_t underscore = uid.rfind('_');
    return std::string(underscore == std::string_view::npos ? uid : uid.substr(underscore + 1));
}

Engine::Bytes Util::FromBase64String(std::string_view str) {
    std::string symbols;
    // Whitespace goes first, so line breaks disturb neither the length check nor the grouping.
    std::copy_if(str.begin(), str.end(), std::back_inserter(symbols), [](char c) { return !IsBase64Space(c); });
    if (symbols.size() % 4 != 0) throw Engine::DataError("The Base64 text is not a whole number of 4-character groups");
    const size_t padding = symbols.ends_with("==") ? 2 : symbols.ends_with('=') ? 1 : 0;
    Engine::Bytes out;
    out.reserve(symbols.size() / 4 * 3);
    for (size_t group = 0; group < symbols.size(); group += 4) {
        uint32_t bits = 0;
        for (size_t i = group; i < group + 4; ++i) {
            // Padding positions count as zero bits. Only the last one or two symbols qualify; a
            // '=' before them fails the alphabet check.
            const int value = i >= symbols.size() - padding ? 0 : Base64Value(symbols[i]);
            if (value < 0) throw Engine::DataError("The Base64 text holds a character outside its alphabet");
            bits = (bits << 6) | static_cast<uint32_t>(value);
        }
        // Padding shortens the last group: "TQ==" collects 0x4D0000 and, with a count of 3 - 2 =
        // 1, emits the single byte 0x4D. Empty input never enters the loop and gives no bytes.
        const size_t count = group + 4 == symbols.size() ? 3 - padding : 3;
        for (size_t k = 0; k < count; ++k)
            out.push_back(static_cast<uint8_t>(bits >> (16 - 8 * k)));
    }
    return out;
}

}  // namespace Korvane

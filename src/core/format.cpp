/*
 * Fills the numbered placeholders of a format text and turns each argument into characters.
 * FormatListTo scans the text and hands each placeholder's spec to FormatArg::AppendTo, which
 * chooses a route by the argument's kind. For numbers, ParseSpec then decides between a standard
 * letter form and a custom pattern. Floating-point digits come from std::to_chars on the absolute
 * value, and the layout functions add sign, grouping, padding and exponent. Output is appended as
 * the scan goes on, so text written before a FormatError stays in the caller's string.
 */
#include "core/format.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "core/error.h"
#include "core/time.h"

namespace Engine {

namespace {

/// The shortest decimal digits of a finite, non-zero |value| and the exponent of the first digit.
struct Digits {
    std::string digits;  // without leading or trailing zeros
    int exponent = 0;    // value = 0.d1d2d3... * 10^(exponent + 1)
};

/// The digits and exponent of a number that to_chars wrote in scientific form.
Digits ParseScientific(std::string_view text) {
    // "1.25e+02" becomes digits "125" and exponent 2.
    const size_t e = text.find('e');
    Digits d;
    for (char c : text.substr(0, e)) {
        if (c != '.') d.digits += c;
    }
    // from_chars accepts a minus sign but not a plus, so a plus has to be stepped over first.
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), d.exponent);
    // Zeros at the end appear when a fixed number of digits was asked for. One digit is kept,
    // because LayoutGeneral reads digits[0].
    while (d.digits.size() > 1 && d.digits.back() == '0')
        d.digits.pop_back();
    return d;
}

// The narrowing to float matters: 0.1f widened to double would need many more digits to
// round-trip, while the float overload gives just "1e-01".
Digits ShortestDigits(double value, bool single) {
    char buffer[64];
    const auto result =
        single ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(std::fabs(value)),
                               std::chars_format::scientific)
               : std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific);
    return ParseScientific(std::string_view(buffer, result.ptr - buffer));
}

/// Digits rounded to `count` significant digits (exact value, ties to even as to_chars does).
Digits SignificantDigits(double value, int count) {
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, count - 1);
    return ParseScientific(std::string_view(buffer, result.ptr - buffer));
}

// The sign is written for positive exponents too, and minDigits pads only the number: exponent 5
// gives "E+05" with two digits and "E+005" with three.
void AppendExponent(std::string& out, int exponent, size_t minDigits, char letter) {
    out += letter;
    out += exponent < 0 ? '-' : '+';
    std::string digits = std::to_string(exponent < 0 ? -exponent : exponent);
    if (digits.size() < minDigits) out.append(minDigits - digits.size(), '0');
    out += digits;
}

/// General layout of digits: fixed unless the exponent is outside [-4, limit).
void LayoutGeneral(std::string& out, const Digits& d, int limit, char letter) {
    // With limit 15, 1e15 has exponent 15 and prints as "1E+15", while 1e14 is still written out
    // in full.
    if (d.exponent < -4 || d.exponent >= limit) {
        out += d.digits[0];
        if (d.digits.size() > 1) {
            out += '.';
            out.append(d.digits, 1);
        }
        AppendExponent(out, d.exponent, 2, letter);
        return;
    }
    // 0.00125 has digits "125" and exponent -3, so two zeros go between "0." and the digits.
    if (d.exponent < 0) {
        out += "0.";
        out.append(static_cast<size_t>(-d.exponent - 1), '0');
        out += d.digits;
        return;
    }
    const size_t whole = static_cast<size_t>(d.exponent) + 1;
    // The zeros that ParseScientific stripped are put back here: 1200 is "12" with exponent 3, so
    // whole is 4 and two zeros follow.
    if (d.digits.size() <= whole) {
        out += d.digits;
        out.append(whole - d.digits.size(), '0');
    } else {
        // 12.5 is "125" with exponent 1, so two digits go before the point and the rest after it.
        out.append(d.digits, 0, whole);
        out += '.';
        out.append(d.digits, whole);
    }
}

// A precision of zero or less asks for the shortest digits that read back as the same value; a
// positive one gives the number of significant digits.
void AppendGeneral(std::string& out, double value, bool single, int precision, char letter) {
    // NaN is tested before the sign, since a NaN can carry a sign bit that must not be printed.
    if (std::isnan(value)) {
        out += "NaN";
        return;
    }
    if (std::isinf(value)) {
        out += value < 0 ? "-Infinity" : "Infinity";
        return;
    }
    // signbit rather than a comparison with zero, so negative zero prints as "-0".
    if (std::signbit(value)) out += '-';
    if (value == 0) {
        out += '0';
        return;
    }
    if (precision <= 0) {
        LayoutGeneral(out, ShortestDigits(value, single), single ? 7 : 15, letter);
    } else {
        // The precision is also the exponent limit: 1234 with precision 3 has exponent 3 and
        // prints as "1.23E+03".
        LayoutGeneral(out, SignificantDigits(value, precision), precision, letter);
    }
}

// The sign is dropped here; callers add it once they can see whether a non-zero digit survived the
// rounding.
std::string FixedDigits(double value, int decimals) {
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed, decimals);
    return std::string(buffer, result.ptr);
}

// Expects digits only, without sign or point. A comma goes in wherever a multiple of three digits
// remains, so "1234567" becomes "1,234,567"; the test on i keeps "123456" from starting with one.
void Group(std::string& whole) {
    std::string grouped;
    const size_t n = whole.size();
    for (size_t i = 0; i < n; ++i) {
        if (i && (n - i) % 3 == 0) grouped += ',';
        grouped += whole[i];
    }
    whole.swap(grouped);
}

/// F, N and P layouts: fixed decimals, optionally grouped.
void AppendFixed(std::string& out, double value, int decimals, bool grouped) {
    if (std::isnan(value) || std::isinf(value)) {
        AppendGeneral(out, value, false, 0, 'E');
        return;
    }
    std::string text = FixedDigits(value, decimals);
    // A negative value that rounds to zero loses its sign: -0.001 with two decimals prints "0.00",
    // not "-0.00".
    const bool negative = std::signbit(value) && text.find_first_not_of("0.") != std::string::npos;
    if (negative) out += '-';
    if (grouped) {
        // Only the part before the point is grouped; the point and the decimals are copied
        // unchanged.
        const size_t dot = text.find('.');
        std::string whole = text.substr(0, dot);
        Group(whole);
        out += whole;
        if (dot != std::string::npos) out.append(text, dot);
    } else {
        out += text;
    }
}

// The exponent has at least three digits here, against two in the general layout: 1234.5 with two
// decimals gives "1.23E+003".
void AppendScientific(std::string& out, double value, int decimals, char letter) {
    if (std::isnan(value) || std::isinf(value)) {
        AppendGeneral(out, value, false, 0, 'E');
        return;
    }
    char buffer[400];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::scientific, decimals);
    const std::string_view text(buffer, result.ptr - buffer);
    const size_t e = text.find('e');
    int exponent = 0;
    std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exponent);
    if (std::signbit(value)) out += '-';
    out.append(text.substr(0, e));
    AppendExponent(out, exponent, 3, letter);
}

/// Custom numeric patterns such as "0.00", "#,##0.0#" and "0%".
void AppendCustom(std::string& out, double value, std::string_view pattern) {
    std::string prefix, suffix, body;
    size_t first = pattern.find_first_of("0#");
    size_t last = pattern.find_last_of("0#");
    // Without a 0 or # there is no place for the number, so the pattern is printed as plain text.
    if (first == std::string_view::npos) {
        out += pattern;
        return;
    }
    prefix = std::string(pattern.substr(0, first));
    body = std::string(pattern.substr(first, last - first + 1));
    suffix = std::string(pattern.substr(last + 1));
    // The scaling comes before any rounding, so the decimals of the pattern apply to the
    // percentage: 0.256 under "0.0%" gives "25.6%".
    if (prefix.find('%') != std::string::npos || suffix.find('%') != std::string::npos) value *= 100;
    const size_t dot = body.find('.');
    const std::string wholePattern = body.substr(0, dot);
    const std::string fractionPattern = dot == std::string::npos ? "" : body.substr(dot + 1);
    const bool grouped = wholePattern.find(',') != std::string::npos;
    // Only the zeros set the least number of whole digits; whole digits beyond the pattern are
    // still printed in full.
    const int minWhole = static_cast<int>(std::count(wholePattern.begin(), wholePattern.end(), '0'));
    const int minFraction = static_cast<int>(std::count(fractionPattern.begin(), fractionPattern.end(), '0'));
    const int maxFraction =
        minFraction + static_cast<int>(std::count(fractionPattern.begin(), fractionPattern.end(), '#'));
    // The value is rounded to the most decimals the pattern allows, then optional zeros are
    // trimmed. Under "#,##0.0#", 1234.5 becomes "1234.50", loses one zero and ends as "1,234.5".
    std::string text = FixedDigits(value, maxFraction);
    const size_t textDot = text.find('.');
    std::string whole = text.substr(0, textDot);
    std::string fraction = textDot == std::string::npos ? "" : text.substr(textDot + 1);
    while (static_cast<int>(fraction.size()) > minFraction && !fraction.empty() && fraction.back() == '0') {
        fraction.pop_back();
    }
    // Without a 0 before the point a zero whole part vanishes: 0.5 under "#.##" prints ".5", and 0
    // under "#" prints no digit.
    if (whole == "0" && minWhole == 0) whole.clear();
    while (static_cast<int>(whole.size()) < minWhole)
        whole.insert(whole.begin(), '0');
    // Grouping follows the padding so that padded zeros get commas too: 12 under "0,000" gives
    // "0,012".
    if (grouped) Group(whole);
    // As in AppendFixed, the minus needs a non-zero digit left after rounding.
    const bool negative = value < 0 && (whole.find_first_not_of('0') != std::string::npos ||
                                        fraction.find_first_not_of('0') != std::string::npos);
    out += prefix;
    if (negative) out += '-';
    out += whole;
    if (!fraction.empty()) {
        out += '.';
        out += fraction;
    }
    out += suffix;
}

// The default state, with standard false, sends the caller to the empty or custom form. A
// precision of -1 means that no digits followed the letter, which differs from an explicit 0.
struct Spec {
    char letter = 0;
    int precision = -1;
    bool standard = false;
};

// A standard spec is one ASCII letter with up to two digits, so "F2" is standard and "0.00" is
// not. The result is filled in only after every check has passed, so an early return leaves
// standard false.
Spec ParseSpec(std::string_view spec) {
    Spec s;
    if (spec.empty()) return s;
    const char c = spec[0];
    if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))) return s;
    // Two digits at most keep a standard precision at 99 or below.
    if (spec.size() > 3) return s;
    int precision = -1;
    if (spec.size() > 1) {
        precision = 0;
        for (char d : spec.substr(1)) {
            if (d < '0' || d > '9') return s;
            precision = precision * 10 + (d - '0');
        }
    }
    s.letter = c;
    s.precision = precision;
    s.standard = true;
    return s;
}

void AppendDouble(std::string& out, double value, bool single, std::string_view spec) {
    const Spec s = ParseSpec(spec);
    if (!s.standard) {
        if (spec.empty()) {
            AppendGeneral(out, value, single, 0, 'E');
        } else {
            AppendCustom(out, value, spec);
        }
        return;
    }
    // Clearing this bit turns an ASCII lowercase letter into uppercase; ParseSpec has already made
    // sure that it is a letter.
    const char upper = static_cast<char>(s.letter & ~0x20);
    switch (upper) {
        case 'F':
            AppendFixed(out, value, s.precision < 0 ? 2 : s.precision, false);
            break;
        case 'N':
            AppendFixed(out, value, s.precision < 0 ? 2 : s.precision, true);
            break;
        case 'P':
            // 0.256 prints as "25.60 %" with the default two decimals.
            AppendFixed(out, value * 100, s.precision < 0 ? 2 : s.precision, true);
            out += " %";
            break;
        case 'E':
            AppendScientific(out, value, s.precision < 0 ? 6 : s.precision, s.letter == 'e' ? 'e' : 'E');
            break;
        case 'G':
            AppendGeneral(out, value, single, s.precision, s.letter == 'g' ? 'e' : 'E');
            break;
        case 'R':
            // The precision is ignored, so "R3" prints the same as "R".
            AppendGeneral(out, value, single, 0, 'E');
            break;
        default:
            // D and X also end here for floating-point values, since they have no case above.
            throw FormatError("Format specifier was invalid: " + std::string(spec));
    }
}

// The sign and magnitude come apart because the magnitude of the lowest int64_t does not fit in an
// int64_t. The signed value is read only for the hexadecimal form of negative numbers.
void AppendInteger(std::string& out, int64_t value, uint64_t magnitude, bool negative, uint8_t bytes,
                   std::string_view spec) {
    const Spec s = ParseSpec(spec);
    if (!s.standard) {
        if (spec.empty()) {
            if (negative) out += '-';
            out += std::to_string(magnitude);
        } else {
            AppendCustom(out, negative ? -static_cast<double>(magnitude) : static_cast<double>(magnitude), spec);
        }
        return;
    }
    const char upper = static_cast<char>(s.letter & ~0x20);
    switch (upper) {
        case 'D': {
            std::string digits = std::to_string(magnitude);
            if (negative) out += '-';
            // The precision counts digits without the sign: -42 under "D5" gives "-00042".
            if (s.precision > 0 && digits.size() < static_cast<size_t>(s.precision)) {
                out.append(s.precision - digits.size(), '0');
            }
            out += digits;
            break;
        }
        case 'X': {
            uint64_t bits = negative ? static_cast<uint64_t>(value) : magnitude;
            // Cuts the two's complement pattern to the width of the type: with bytes at 2, -1
            // becomes ffff. Eight bytes must skip this, as a shift by 64 bits is undefined.
            if (negative && bytes < 8) bits &= (uint64_t{1} << (bytes * 8)) - 1;
            char buffer[32];
            const auto result = std::to_chars(buffer, buffer + sizeof buffer, bits, 16);
            std::string digits(buffer, result.ptr);
            if (s.letter == 'X') {
                // to_chars writes lowercase hexadecimal digits, so only the uppercase letter needs
                // a conversion.
                for (char& c : digits) {
                    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
                }
            }
            if (s.precision > 0 && digits.size() < static_cast<size_t>(s.precision)) {
                out.append(s.precision - digits.size(), '0');
            }
            out += digits;
            break;
        }
        case 'G':
        case 'R':
            // Without a positive precision the integer is printed exactly; otherwise it takes the
            // floating-point route below.
            if (s.precision <= 0) {
                if (negative) out += '-';
                out += std::to_string(magnitude);
                break;
            }
            [[fallthrough]];
        default:
            // The spec is parsed again there, which handles F, N, P and E and throws for an
            // unknown letter.
            AppendDouble(out, negative ? -static_cast<double>(magnitude) : static_cast<double>(magnitude), false, spec);
    }
}

}  // namespace

FormatArg::FormatArg(const DateTime& v) : kind_(Kind::Date), date_(&v) {}

// The number members share one union, so only the one that belongs to kind_ may be read. The spec
// has no effect on booleans, strings and custom kinds.
void FormatArg::AppendTo(std::string& out, std::string_view spec) const {
    switch (kind_) {
        case Kind::Null:
            break;
        case Kind::Bool:
            out += int_ ? "True" : "False";
            break;
        case Kind::Int: {
            const bool negative = int_ < 0;
            // Negating in unsigned arithmetic is defined for the lowest int64_t too and gives
            // 9223372036854775808, where negating the signed value would overflow.
            const uint64_t magnitude =
                negative ? uint64_t(0) - static_cast<uint64_t>(int_) : static_cast<uint64_t>(int_);
            AppendInteger(out, int_, magnitude, negative, 8, spec);
            break;
        }
        case Kind::UInt:
            AppendInteger(out, static_cast<int64_t>(uint_), uint_, false, 8, spec);
            break;
        case Kind::Float:
            // A float is stored widened to double; the flag makes the default form use the float's
            // own shortest digits.
            AppendDouble(out, double_, true, spec);
            break;
        case Kind::Double:
            AppendDouble(out, double_, false, spec);
            break;
        case Kind::String:
            out += text_;
            break;
        case Kind::Date:
            out += spec.empty() ? date_->ToString() : date_->ToString(spec);
            break;
        case Kind::Custom:
            // The writer gets the whole argument because an enumeration reads int_ while an object
            // reads custom_.
            write_(out, *this);
            break;
    }
}

void FormatListTo(std::string& out, std::string_view format, std::span<const FormatArg> args) {
    size_t i = 0;
    const size_t n = format.size();
    while (i < n) {
        const char c = format[i];
        if (c == '}') {
            if (i + 1 < n && format[i + 1] == '}') {
                out += '}';
                i += 2;
                continue;
            }
            throw FormatError("Input string was not in a correct format.");
        }
        if (c != '{') {
            // Copies the whole run up to the next brace in one step.
            const size_t next = format.find_first_of("{}", i);
            const size_t stop = next == std::string_view::npos ? n : next;
            out.append(format.substr(i, stop - i));
            i = stop;
            continue;
        }
        if (i + 1 < n && format[i + 1] == '{') {
            out += '{';
            i += 2;
            continue;
        }
        // A placeholder: {index[,alignment][:spec]}
        ++i;
        size_t index = 0;
        bool digits = false;
        while (i < n && format[i] >= '0' && format[i] <= '9') {
            index = index * 10 + static_cast<size_t>(format[i] - '0');
            digits = true;
            // The check runs after each digit, so a long row of digits throws before index can
            // overflow.
            if (index > 1000000) throw FormatError("Input string was not in a correct format.");
            ++i;
        }
        // Spaces may follow the index but not precede it: "{0 }" is accepted, "{ 0}" throws.
        while (i < n && format[i] == ' ')
            ++i;
        int alignment = 0;
        if (i < n && format[i] == ',') {
            ++i;
            while (i < n && format[i] == ' ')
                ++i;
            bool left = false;
            if (i < n && format[i] == '-') {
                left = true;
                ++i;
            }
            bool any = false;
            while (i < n && format[i] >= '0' && format[i] <= '9') {
                alignment = alignment * 10 + (format[i] - '0');
                any = true;
                if (alignment > 100000) throw FormatError("Input string was not in a correct format.");
                ++i;
            }
            // A comma must be followed by a width, so "{0,}" throws.
            if (!any) throw FormatError("Input string was not in a correct format.");
            if (left) alignment = -alignment;
            while (i < n && format[i] == ' ')
                ++i;
        }
        // Stays empty without a colon, so "{0}" and "{0:}" print alike.
        std::string_view spec;
        if (i < n && format[i] == ':') {
            const size_t start = ++i;
            // The spec ends at the first closing brace and may not hold an opening one, so neither
            // brace can be part of it. Spaces are kept.
            while (i < n && format[i] != '}') {
                if (format[i] == '{') throw FormatError("Input string was not in a correct format.");
                ++i;
            }
            spec = format.substr(start, i - start);
        }
        // One test covers a missing index, stray characters and a text that ends inside the
        // placeholder.
        if (!digits || i >= n || format[i] != '}') throw FormatError("Input string was not in a correct format.");
        ++i;
        if (index >= args.size()) {
            throw FormatError(
                "Index (zero based) must be greater than or equal to zero and less than the size of the argument "
                "list.");
        }
        if (alignment == 0) {
            args[index].AppendTo(out, spec);
        } else {
            // The padding depends on the finished length, so the text is built apart first. 42
            // under "{0,6}" gets four spaces before it, under "{0,-6}" four after it. Longer text
            // is never cut, and the width counts chars, not visible columns.
            std::string piece;
            args[index].AppendTo(piece, spec);
            const size_t width = static_cast<size_t>(alignment < 0 ? -alignment : alignment);
            if (piece.size() < width && alignment > 0) out.append(width - piece.size(), ' ');
            out += piece;
            if (piece.size() < width && alignment < 0) out.append(width - piece.size(), ' ');
        }
    }
}

std::string FormatList(std::string_view format, std::span<const FormatArg> args) {
    std::string out;
    // Sixteen characters for each argument is only a guess to save reallocations; the string can
    // still grow.
    out.reserve(format.size() + 16 * args.size());
    FormatListTo(out, format, args);
    return out;
}

void FormatValues::Add(bool v) { Add(Item{FormatArg::Kind::Bool, v ? 1 : 0}); }
void FormatValues::Add(int64_t v) { Add(Item{FormatArg::Kind::Int, v}); }
void FormatValues::Add(double v) { Add(Item{FormatArg::Kind::Double, 0, v}); }
void FormatValues::Add(std::string v) { Add(Item{FormatArg::Kind::String, 0, 0, std::move(v)}); }

// String arguments are views into items_. Adding an item can reallocate the vector and leave them
// dangling, so the list must stay unchanged while the result is in use.
std::vector<FormatArg> FormatValues::Args() const {
    std::vector<FormatArg> args;
    args.reserve(items_.size());
    for (const auto& item : items_) {
        switch (item.kind) {
            case FormatArg::Kind::Bool:
                args.emplace_back(item.i != 0);
                break;
            case FormatArg::Kind::Int:
                args.emplace_back(item.i);
                break;
            case FormatArg::Kind::Double:
                args.emplace_back(item.d);
                break;
            case FormatArg::Kind::String:
                args.emplace_back(std::string_view(item.s));
                break;
            default:
                // Null items come here; a default argument prints nothing but keeps its index, so
                // later placeholders still match.
                args.emplace_back();
                break;
        }
    }
    return args;
}

}  // namespace Engine

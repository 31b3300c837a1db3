/*
 * Does integer, angle and random math, parses wave-number texts, converts dates to and from Unix
 * time and formats or matches texts. The functions keep no state between calls except the one
 * random generator behind the draws and the regular expressions that some of them compile once in
 * a static. Time values travel as signed 64-bit microseconds and are divided down to the unit
 * asked for at the end. Text parts and matches are views into the text they were taken from, so
 * that text must stay alive and unchanged while they are used.
 */
#include "framework/ktool.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <limits>
#include <numbers>

#include "core/format.h"

// Must stand before the include: it selects the 8-bit PCRE2 functions, whose offsets count bytes
// and so fit std::string_view.
#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

namespace Korvane {

namespace {

constexpr int64_t kMicrosPerDay = 86'400'000'000;

/// Whole units of (now - origin), cut toward zero like a time span's parts.
int64_t MicrosSince(const Engine::DateTime& origin) {
    // Negative for a future origin. The callers' integer divisions do the cutting: an origin 36
    // hours ahead gives -1 day and -12 hours.
    return Engine::DateTime::UtcNow().UnixMicros() - origin.UnixMicros();
}

// Every character of `separators` separates on its own. There is at least one part, so a size of 1
// tells the callers that no separator was found; "3~~8" gives "3", "" and "8".
std::vector<std::string_view> SplitKeepingEmpty(std::string_view text, std::string_view separators) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (true) {
        const size_t end = text.find_first_of(separators, start);
        parts.push_back(text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start));
        if (end == std::string_view::npos) return parts;
        start = end + 1;
    }
}

/// A compiled regular expression (UTF-8; "$" also matches before one final line feed).
class Pattern {
public:
    // The length is passed along, so the view needs no terminating zero. PCRE2_MATCH_INVALID_UTF
    // lets a subject with broken UTF-8 be searched instead of failing the match.
    explicit Pattern(std::string_view pattern) {
        int error = 0;
        PCRE2_SIZE at = 0;
        code_ = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(pattern.data()), pattern.size(),
                              PCRE2_UTF | PCRE2_MATCH_INVALID_UTF, &error, &at, nullptr);
        if (!code_) {
            PCRE2_UCHAR message[256];
            pcre2_get_error_message(error, message, sizeof message);
            throw Engine::ArgumentError("The pattern " + std::string(pattern) +
                                        " does not compile: " + reinterpret_cast<const char*>(message));
        }
    }
    ~Pattern() { pcre2_code_free(code_); }
    // The object owns code_; a copy would free it twice.
    Pattern(const Pattern&) = delete;
    Pattern& operator=(const Pattern&) = delete;

    uint32_t Groups() const {
        uint32_t count = 0;
        pcre2_pattern_info(code_, PCRE2_INFO_CAPTURECOUNT, &count);
        return count;
    }

    /// One match from `start`: the text of each group (0 the whole match), none for a group that
    /// took no part; empty when there is no match.
    std::vector<std::optional<std::string_view>> Find(std::string_view text, size_t start = 0) const {
        // The match data belongs to this one call, so a shared static Pattern carries nothing from
        // one search to the next. It is sized from the pattern and has a pair of offsets for each
        // group up to Groups().
        pcre2_match_data* data = pcre2_match_data_create_from_pattern(code_, nullptr);
        const int found =
            pcre2_match(code_, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), start, 0, data, nullptr);
        std::vector<std::optional<std::string_view>> groups;
        // No match and a match error are both negative and both leave `groups` empty, which
        // callers read as no match.
        if (found > 0) {
            const PCRE2_SIZE* spans = pcre2_get_ovector_pointer(data);
            for (size_t g = 0; g <= Groups(); ++g) {
                const PCRE2_SIZE begin = spans[2 * g], end = spans[2 * g + 1];
                if (begin == PCRE2_UNSET) {
                    groups.emplace_back();
                } else {
                    groups.emplace_back(text.substr(begin, end - begin));
                }
            }
        }
        pcre2_match_data_free(data);
        return groups;
    }

    /// Every match, left to right without overlap.
    template <class F>
    void ForEach(std::string_view text, F f) const {
        // The bound includes text.size() so that an empty match at the very end is still found.
        // After an empty match the search moves one byte on, or it would find the same place
        // forever.
        for (size_t at = 0; at <= text.size();) {
            const auto groups = Find(text, at);
            if (groups.empty()) return;
            const std::string_view whole = *groups[0];
            f(whole);
            const size_t end = static_cast<size_t>(whole.data() - text.data()) + whole.size();
            at = whole.empty() ? end + 1 : end;
        }
    }

private:
    pcre2_code* code_ = nullptr;
};

// The search goes on behind the inserted text, so a `to` that contains `from` does not loop.
// `from` must not be empty, since an empty text is found at every position.
void ReplaceAll(std::string& text, std::string_view from, std::string_view to) {
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
}

}  // namespace

// ---- Math ----------------------------------------------------------------------------------------

int32_t KTool::GetNearestPower2(int32_t num) {
    if (num <= 0) return 0;
    // The next power, 2^31, does not fit the signed result, so larger inputs are capped before
    // bit_ceil. 1000 gives 1024, and 1024 stays.
    if (num > (1 << 30)) return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::bit_ceil(static_cast<uint32_t>(num)));
}

// num & (num - 1) clears the lowest set bit: 8 & 7 is 0, 6 & 5 is 4. Testing num > 0 first rules
// out 0 and keeps num - 1 from overflowing.
bool KTool::CheckPow2(int32_t num) { return num > 0 && (num & (num - 1)) == 0; }

int32_t KTool::GetGCD(int32_t a, int32_t b) {
    int32_t larger = std::max(a, b);
    int32_t smaller = std::min(a, b);
    // For 18 and 12 the pair becomes 12 and 6, then 6 and 0, and 6 is returned. A smaller value
    // below 1 skips the loop, which also avoids a division by zero.
    while (smaller >= 1) {
        const int32_t rest = larger % smaller;
        larger = smaller;
        smaller = rest;
    }
    return larger;
}

// Moves one step of 1 towards `to`, whatever the distance, and so never passes it.
int32_t KTool::IntLerp(int32_t from, int32_t to) {
    if (from > to) return from - 1;
    if (from < to) return from + 1;
    return from;
}

float KTool::GetNormalizedAngle(float angle) {
    // fmod keeps the sign of the angle: -450 leaves -90, which becomes 270.
    float rest = std::fmod(angle, 360.0f);
    if (rest < 0) rest += 360.0f;
    return rest;
}

float KTool::Angle(const Engine::Vector2& from, const Engine::Vector2& to) {
    // Both products scale with the two lengths, so atan2 needs no normalized vectors. From (1, 0)
    // to (0, -1) the cross is -1 and the dot 0, which is -90 degrees and becomes 270.
    const double cross = double(from.x) * to.y - double(from.y) * to.x;
    const double dot = double(from.x) * to.x + double(from.y) * to.y;
    return GetNormalizedAngle(static_cast<float>(std::atan2(cross, dot) * 180.0 / std::numbers::pi));
}

std::mt19937& KTool::Random() {
    static std::mt19937 generator(std::random_device{}());
    return generator;
}

bool KTool::Probability(float chancePercent) {
    // The distribution leaves out its upper bound; taking the next float above 100 lets 100 itself
    // be drawn.
    return std::uniform_real_distribution<float>(0.0f, std::nextafter(100.0f, 101.0f))(Random()) <= chancePercent;
}

bool KTool::Probability(uint8_t chancePercent) {
    // 0 never succeeds, 25 succeeds for 25 of the 100 values, and 100 or more always succeeds.
    return std::uniform_int_distribution<int>(1, 100)(Random()) <= chancePercent;
}

// ---- Wave numbers --------------------------------------------------------------------------------

float KTool::GetWaveRandomNumber(const std::string& waveNumberStr) {
    if (waveNumberStr.empty()) return 0;
    const auto parts = SplitKeepingEmpty(waveNumberStr, "-~");
    if (parts.size() == 1) return TessarExtensions::ParseFloat(waveNumberStr);
    const float a = TessarExtensions::ParseFloat(parts[0]);
    const float b = TessarExtensions::ParseFloat(parts[1]);
    // The ends may come in either order, so "8~3" draws from the same range as "3~8"; parts after
    // the second are ignored. The draw below is capped at `high` because its upper bound lies just
    // above it.
    const float low = std::min(a, b);
    const float high = std::max(a, b);
    // Both ends included: the upper bound of the draw is the next float above the high end.
    return std::min(high, std::uniform_real_distribution<float>(low, std::nextafter(high, INFINITY))(Random()));
}

int32_t KTool::GetWaveRandomNumberInt(const std::string& waveNumberStr) {
    // The draw is made on floats and rounded afterwards, so for "3~8" the ends 3 and 8 each cover
    // half as much of the range as 4 to 7 do.
    return static_cast<int32_t>(std::nearbyint(GetWaveRandomNumber(waveNumberStr)));
}

FromToNumber KTool::ParseMinMaxNumber(const std::string& str) {
    const auto numbers = Split<float>(str, "~-");
    // Split drops empty parts. A single number fills From and leaves To at 0, and the ends keep
    // their written order, unlike in GetWaveRandomNumber.
    return {!numbers.empty() ? numbers[0] : 0.0f, numbers.size() > 1 ? numbers[1] : 0.0f};
}

bool KTool::IsBetweenWave(const std::string& waveNumberStr, int32_t testNumber) {
    if (waveNumberStr.empty()) return false;
    // Only "~" separates here, so a minus stays with its number. Both ends count, but they are not
    // reordered: "8~3" holds no number.
    const auto parts = SplitKeepingEmpty(waveNumberStr, "~");
    if (parts.size() == 1) return TessarExtensions::ParseInt32(parts[0]) == testNumber;
    return TessarExtensions::ParseInt32(parts[0]) <= testNumber && testNumber <= TessarExtensions::ParseInt32(parts[1]);
}

bool KTool::IsContains(const std::string& numberStr, const std::string& testValue, char sp) {
    if (numberStr.empty()) return false;
    // Whole parts are compared, untrimmed: "1,12" contains "12" but not "2", and "1, 2" does not
    // contain "2".
    const auto parts = SplitKeepingEmpty(numberStr, std::string_view(&sp, 1));
    return std::find(parts.begin(), parts.end(), testValue) != parts.end();
}

// ---- Time ----------------------------------------------------------------------------------------

int32_t KTool::GetUtcDay() { return static_cast<int32_t>(Engine::DateTime::UtcNow().UnixMicros() / kMicrosPerDay); }
int32_t KTool::GetDeltaDay(const Engine::DateTime& origin) {
    return static_cast<int32_t>(MicrosSince(origin) / kMicrosPerDay);
}
int32_t KTool::GetDeltaHours(const Engine::DateTime& origin) {
    // The remainder drops the whole days: 90061 seconds are 25 hours, which gives 1.
    // GetDeltaMinutes drops the whole hours in the same way.
    return static_cast<int32_t>(MicrosSince(origin) / 3'600'000'000 % 24);
}
int32_t KTool::GetDeltaMinutes(const Engine::DateTime& origin) {
    return static_cast<int32_t>(MicrosSince(origin) / 60'000'000 % 60);
}

Engine::DateTime KTool::GetDateTimeByUtcMilliseconds(int64_t utcTime, int32_t zone) {
    // The zone, in hours, is added to the instant itself, so the calendar fields read as that
    // zone's clock: time 0 with zone 8 gives 08:00 on 1 January 1970.
    return Engine::DateTime::FromUnixMicros(utcTime * 1000 + int64_t(zone) * 3'600'000'000, false);
}
Engine::DateTime KTool::GetDateTimeByUtcSeconds(double unixTimeStamp, int32_t zone) {
    const auto micros = static_cast<int64_t>(std::llround(unixTimeStamp * 1e6));
    return Engine::DateTime::FromUnixMicros(micros + int64_t(zone) * 3'600'000'000, false);
}
double KTool::GetUtcMilliseconds() { return GetUtcMilliseconds(Engine::DateTime::UtcNow()); }
double KTool::GetUtcSeconds() { return GetUtcSeconds(Engine::DateTime::UtcNow()); }

double KTool::GetUtcMilliseconds(const Engine::DateTime& date) {
    // The calendar fields are taken as UTC ones, also those of a local time.
    const int y = date.Year() - (date.Month() <= 2 ? 1 : 0);
    // Counts days in years that start in March, which puts the leap day last; January and February
    // belong to the year before. An era is 400 years or 146097 days, and y - 399 makes the
    // division round down for negative years. 1 January 1970 gives era 4, yoe 369, doy 306 and doe
    // 135080, so 584388 + 135080 - 719468 is day 0.
    const int era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = y - era * 400;
    const int mp = (date.Month() + 9) % 12;
    const int doy = (153 * mp + 2) / 5 + date.Day() - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    const int64_t days = int64_t(era) * 146097 + doe - 719468;
    const int64_t seconds = days * 86400 + int64_t(date.Hour()) * 3600 + int64_t(date.Minute()) * 60 + date.Second();
    // Before 1970 the remainder is negative; adding a million turns -1 into 999999, the part that
    // counts forward from the second.
    const int64_t fraction = (date.UnixMicros() % 1'000'000 + 1'000'000) % 1'000'000;
    return static_cast<double>(seconds * 1'000'000 + fraction) / 1000.0;
}

double KTool::GetUtcSeconds(const Engine::DateTime& date) { return GetUtcMilliseconds(date) / 1000.0; }

std::string KTool::HumanizeTimeString(int32_t seconds) {
    // A negative duration keeps its sign in each part: -90 gives "-1分钟-30秒".
    const int32_t days = seconds / 86400;
    const int32_t hours = seconds / 3600 % 24;
    const int32_t minutes = seconds / 60 % 60;
    const int32_t rest = seconds % 60;
    std::string out;
    const auto part = [&out](int32_t value, const char* unit) {
        if (value != 0) out += std::to_string(value) + unit;
    };
    part(days, "天");
    part(hours, "小时");
    part(minutes, "分钟");
    part(rest, "秒");
    return out;
}

// ---- Texts ---------------------------------------------------------------------------------------

std::string KTool::HumanizeNumber(int32_t number) {
    struct Unit {
        int32_t above;
        int32_t divisor;
        const char* name;
    };
    static constexpr Unit units[] = {
        {100000000, 100000000, "亿"}, {10000000, 10000000, "千万"}, {1000000, 1000000, "百万"}, {10000, 10000, "万"}};
    // The units run from large to small and the first one exceeded wins, so their order matters.
    // The division cuts: 19999 gives "1万". Negative numbers exceed no unit and are printed in
    // full.
    for (const Unit& u : units) {
        if (number > u.above) return std::to_string(number / u.divisor) + u.name;
    }
    return std::to_string(number);
}

std::string KTool::NumberFormatTo3(int64_t num, const std::string& sp) {
    if (num == 0) return {};
    const bool negative = num < 0;
    // Negated as unsigned, because the smallest int64_t has no positive counterpart.
    const uint64_t magnitude = negative ? 0 - static_cast<uint64_t>(num) : static_cast<uint64_t>(num);
    const std::string digits = std::to_string(magnitude);
    std::string out;
    for (size_t i = 0; i < digits.size(); ++i) {
        // A separator goes in where the digits left are a multiple of three: 1234567 has 6 left at
        // i = 1 and 3 at i = 4, giving 1,234,567. i > 0 keeps one from leading 123456.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += sp;
        out += digits[i];
    }
    return negative ? "-" + out : out;
}

bool KTool::IsNumber(const std::string& str) {
    if (str.empty()) {
        Log::Warning("传入的值为空！请检查");
        return false;
    }
    // The pattern would accept the empty text, hence the check above. A sign or a decimal point
    // makes the answer false.
    static const Pattern digits(R"(^\d*$)");
    return !digits.Find(str).empty();
}

std::string KTool::ToTitleCase(const std::string& word) {
    if (word.empty()) throw Engine::ArgumentError("ToTitleCase: the word is empty.");
    std::string out = Engine::Text::ToLowerAscii(word);
    // The cast matters: toupper is undefined for negative char values other than EOF.
    out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
    return out;
}

std::string KTool::ToSentenceCase(const std::string& str) {
    if (str.empty()) throw Engine::ArgumentError("ToSentenceCase: the text is empty.");
    std::string source = str;
    source[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(source[0])));
    static const Pattern pair("[a-z][A-Z]");
    std::string out;
    size_t last = 0;
    // Each match is a lower-case letter and the capital after it; the text between matches is
    // copied unchanged. "HelloWorld" is "helloWorld" by now, and its match "oW" becomes "o_w".
    pair.ForEach(source, [&](std::string_view match) {
        const size_t at = static_cast<size_t>(match.data() - source.data());
        out.append(source, last, at - last);
        out += match[0];
        out += '_';
        out += static_cast<char>(match[1] - 'A' + 'a');
        last = at + match.size();
    });
    out.append(source, last);
    return out;
}

std::string KTool::FormatArgs(const std::string& source, const std::optional<std::vector<std::string>>& args) {
    if (!args) return source;
    static const Pattern placeholder(R"(\{\d+\})");
    std::string result = source;
    // The scan walks `source` while the replacing changes `result`, so the views stay valid. Each
    // replacement covers all of `result`, including text put in by earlier arguments: "{0}{1}"
    // with "{1}" and "x" gives "xx".
    placeholder.ForEach(source, [&](std::string_view found) {
        const std::string match(found);
        const std::string digits = match.substr(1, match.size() - 2);
        try {
            const int32_t index = TessarExtensions::ParseInt32(digits);
            if (index < 0 || static_cast<size_t>(index) >= args->size()) return;
            ReplaceAll(result, match, (*args)[static_cast<size_t>(index)]);
        } catch (const std::exception&) {
            std::string list = "[";
            for (size_t i = 0; i < args->size(); ++i)
                list += (i ? ", " : "") + (*args)[i];
            Log::Error("not find argument index: \"{0}\" in array: {1}", {Engine::FormatArg(digits), list + "]"});
        }
    });
    return result;
}

std::optional<std::vector<std::optional<std::string>>> KTool::Match(const std::string& find,
                                                                    const std::string& pattern) {
    const Pattern compiled(pattern);
    const uint32_t groups = compiled.Groups();
    // No groups gives none, while a pattern with groups that finds nothing gives a list of that
    // many empty entries.
    if (groups < 1) return std::nullopt;
    std::vector<std::optional<std::string>> out(groups);
    const auto found = compiled.Find(find);
    for (uint32_t i = 1; i < found.size(); ++i) {
        // Stops at the first group that is empty or took no part: (a)(b)?(c) on "ac" gives "a" and
        // two empty entries, although the third group matched.
        if (!found[i] || found[i]->empty()) break;
        out[i - 1] = std::string(*found[i]);
    }
    return out;
}

std::string KTool::FormatToAssetUrl(const std::string& filePath) {
    const auto replace = [](std::string text, std::string_view from) {
        std::string out;
        for (size_t at = 0; at < text.size();) {
            if (text.compare(at, from.size(), from) == 0) {
                out += '/';
                at += from.size();
            } else {
                out += text[at++];
            }
        }
        return out;
    };
    const auto trim = [](const std::string& text) { return std::string(Engine::Text::Trim(text)); };
    // Backslashes go first, so that a doubled one has become "//" by the next step and is reduced
    // to a single slash there.
    std::string path = replace(filePath, "\\");
    path = trim(replace(path, "//"));
    path = trim(replace(path, "///"));
    return trim(replace(path, "\\\\"));
}

Engine::Bytes KTool::Utf16Le(std::string_view text) {
    Engine::Bytes out;
    // The low byte goes first whatever the machine's own byte order; StrBytesToArray copies these
    // bytes straight into little-endian integers.
    const auto unit = [&out](uint32_t u) {
        out.push_back(static_cast<uint8_t>(u & 0xFF));
        out.push_back(static_cast<uint8_t>(u >> 8));
    };
    for (size_t at = 0; at < text.size();) {
        // DecodeUtf8 has to move `at` forward, as the loop has no other step.
        const char32_t c = Engine::Text::DecodeUtf8(text, at);
        // Code points from 0x10000 on take two units of 10 bits each: 0x1F600 leaves 0xF600, which
        // gives 0xD83D and 0xDE00.
        if (c >= 0x10000) {
            unit(0xD800 + ((c - 0x10000) >> 10));
            unit(0xDC00 + ((c - 0x10000) & 0x3FF));
        } else {
            unit(c);
        }
    }
    return out;
}

}  // namespace Korvane

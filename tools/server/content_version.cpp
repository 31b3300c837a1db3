/*
 * Reads and writes content versions of exactly three numbers joined by dots, with Parse taking
 * them one by one through ReadPart.
 */
#include "content_version.h"

#include <charconv>

namespace Korvane::Server {

namespace {

/// Reads one number of at most 9 digits up to `end`, or fails.
bool ReadPart(const char*& at, const char* end, int& value) {
    const char* stop = at;
    while (stop != end && *stop >= '0' && *stop <= '9')
        ++stop;
    // Nine digits always fit an int, so from_chars cannot overflow. Leading zeros pass: "1.02.3"
    // reads as 1.2.3, and Text writes it that way.
    if (stop == at || stop - at > 9) return false;
    std::from_chars(at, stop, value);
    at = stop;
    return true;
}

}  // namespace

std::optional<ContentVersion> ContentVersion::Parse(const std::string& text) {
    ContentVersion version;
    const char* at = text.data();
    const char* end = at + text.size();
    int* parts[] = {&version.main, &version.sub, &version.fix};
    for (int i = 0; i < 3; ++i) {
        if (i > 0 && (at == end || *at++ != '.')) return std::nullopt;
        if (!ReadPart(at, end, *parts[i])) return std::nullopt;
    }
    // Anything after the third number, such as a fourth part, fails.
    if (at != end) return std::nullopt;
    return version;
}

std::string ContentVersion::Text() const { return Line() + "." + std::to_string(fix); }

std::string ContentVersion::Line() const { return std::to_string(main) + "." + std::to_string(sub); }

}  // namespace Korvane::Server

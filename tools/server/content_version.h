#pragma once
/// A content version as the gate and the content server read it: three decimal numbers
/// "Main.Sub.Fix". Versions of one app line share Main and Sub; the content server keeps a folder
/// per line.
#include <compare>
#include <optional>
#include <string>

namespace Korvane::Server {

struct ContentVersion {
    int main = 0;
    int sub = 0;
    int fix = 0;

    /// None unless the text is exactly three dot-separated decimal numbers.
    static std::optional<ContentVersion> Parse(const std::string& text);
    std::string Text() const;
    /// "Main.Sub": the folder of the line on the content server.
    std::string Line() const;
    bool SameLine(const ContentVersion& other) const { return main == other.main && sub == other.sub; }
    auto operator<=>(const ContentVersion&) const = default;
};

}  // namespace Korvane::Server

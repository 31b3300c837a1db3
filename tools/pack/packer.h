#pragma once
/// Turns a content source folder into a package and a content-server tree (the layout is in
/// docs/content.md). The same source always gives the same bytes: files are taken in sorted order
/// and nothing depends on the time or the machine.
#include <filesystem>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

namespace Korvane::Pack {

/// Bad input: names the file and, where there is one, the member at fault.
class PackError : public std::runtime_error {
public:
    PackError(const std::string& file, const std::string& member, const std::string& what)
        : std::runtime_error(file + (member.empty() ? "" : ": " + member) + ": " + what) {}
};

/// One pack rule of "bundles.json", as the catalogue "bundle" also carries it.
struct PackRule {
    std::string dir;   // below the content root, lower case, no '/' at either end
    int strategy = 1;  // 0 one bundle per folder, 1 per first-level subfolder or file, 2 per file
    bool md5 = false;
    std::string json;  // the rule as written, for the catalogue
};

/// The bundle name a rule gives a file (a path below the content root).
std::string BundleNameOf(const PackRule& rule, const std::string& path);
/// The catalogue key of a file: its folder for per-folder bundles, else its path without extension.
std::string CatalogueKeyOf(const PackRule& rule, const std::string& path);
/// The type tag of a file by its extension; throws a PackError for one no loader takes.
std::string TypeTagOf(const std::string& path);

struct Options {
    std::filesystem::path source;
    std::filesystem::path output;
    std::string platform = "Android";
};

/// Writes output/package and output/server.
void PackContent(const Options& options);

}  // namespace Korvane::Pack

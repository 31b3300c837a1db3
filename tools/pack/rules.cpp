// How files become bundles: the naming rule that the client's catalogue lookups assume.
#include <algorithm>
#include <cctype>

#include "framework/util.h"
#include "packer.h"

namespace Korvane::Pack {

namespace {

// The unsigned char parameter matters: std::tolower is undefined for negative values other than
// EOF, which a signed char can hold.
std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

// A dot before the last slash belongs to a folder name, so "a.b/c" comes back whole while
// "a/b.txt" gives "a/b".
std::string WithoutExtension(const std::string& path) {
    const size_t slash = path.rfind('/');
    const size_t dot = path.rfind('.');
    return dot == std::string::npos || (slash != std::string::npos && dot < slash) ? path : path.substr(0, dot);
}

/// The subfolder of a per-subfolder rule that holds the file, or empty for a file lying directly in the rule's folder.
std::string SubfolderOf(const PackRule& rule, const std::string& path) {
    // The prefix is cut by length and not compared, so path must lie below rule.dir. With dir
    // "ui", "ui/Icons/a.png" leaves "/Icons/a.png" and yields "icons"; "ui/a.png" leaves "/a.png",
    // whose only slash is at 0, and yields empty.
    const std::string rest = path.substr(std::min(rule.dir.size(), path.size()));
    const size_t last = rest.rfind('/');
    if (last == std::string::npos || last < 1) return {};
    const std::string inner = rest.substr(rest.find_first_not_of('/'));
    return Lower(inner.substr(0, inner.find('/')));
}

}  // namespace

// Only strategy 1 cuts rule.dir off before it is put in front again. The others keep the full
// path: with dir "ui", "ui/a/B.png" becomes "ui/ui/a" under strategy 0 and "ui/ui/a/b.png" under
// 2.
std::string BundleNameOf(const PackRule& rule, const std::string& path) {
    std::string name;
    if (rule.strategy == 0) {
        const size_t last = path.rfind('/');
        name = last != std::string::npos && last >= 1 ? path.substr(0, last) : path;
    } else if (rule.strategy == 1) {
        const std::string sub = SubfolderOf(rule, path);
        name = sub.empty() ? path.substr(std::min(rule.dir.size(), path.size())) : sub;
    } else {
        name = path;
    }
    name.erase(0, name.find_first_not_of('/'));
    // Hashed after the leading slashes are gone and before rule.dir is added, so the folder stays
    // readable in the bundle name.
    if (rule.md5) name = Util::MD5Path(name);
    return Lower(rule.dir.empty() ? name : rule.dir + "/" + name);
}

// Files of one subfolder share a key under strategy 1: with dir "ui", "ui/Icons/a.png" gives
// "ui/icons", while the loose "ui/A.png" falls through to "ui/a". rule.md5 has no effect here.
std::string CatalogueKeyOf(const PackRule& rule, const std::string& path) {
    if (rule.strategy == 0) {
        const size_t last = path.rfind('/');
        return Lower(last == std::string::npos ? path : path.substr(0, last));
    }
    if (rule.strategy == 1) {
        const std::string sub = SubfolderOf(rule, path);
        if (!sub.empty()) return Lower(rule.dir.empty() ? sub : rule.dir + "/" + sub);
    }
    return Lower(WithoutExtension(path));
}

std::string TypeTagOf(const std::string& path) {
    static const std::map<std::string, std::string> tags = {
        {".txt", "text"},
        {".json", "text"},
        {".bytes", "text"},
        {".xml", "text"},
        {".csv", "text"},
        {".lua", "text"},
        {".prefab", "template"},
        {".scene", "scene"},
        {".png", "texture"},
        {".cubemap", "cubemap"},
        {".sprite", "sprite"},
        {".atlas", "spriteatlas"},
        {".mesh", "mesh"},
        {".shader", "shader"},
        {".mat", "material"},
        {".ttf", "font"},
        {".ttc", "font"},
        {".otf", "font"},
        {".wav", "audio"},
        {".ogg", "audio"},
        {".anim", "animclip"},
        {".controller", "animcontroller"},
        {".ossivar", "ossivaranim"},
        {".soundsettings", "soundsettings"},
        {".playable", "timeline"},
        {".mp4", "video"},
        {".webm", "video"},
        {".mkv", "video"},
        {".y4m", "video"},
    };
    const size_t dot = path.rfind('.');
    // Lowered first, so "A.PNG" is a texture; a path without a dot gives an empty extension, which
    // the table lacks, and throws.
    const std::string ext = dot == std::string::npos ? "" : Lower(path.substr(dot));
    auto it = tags.find(ext);
    if (it == tags.end()) throw PackError(path, "", "no asset type for the extension '" + ext + "'");
    return it->second;
}

}  // namespace Korvane::Pack

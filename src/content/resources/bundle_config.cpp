/*
 * Turns the JSON catalogues into lookup tables and pack rules, and forms a bundle name from an
 * asset path by such a rule. The table getters, GetConf and Packs share one Catalogues object: a
 * first call reads and parses the text and stores the result there for later calls. Reset empties
 * that object, so references handed out earlier must not be used after it, and the next call reads
 * again.
 */
#include "content/resources/bundle_config.h"

#include <algorithm>

#include "content/resources/res_mgr.h"
#include "core/error.h"
#include "core/json.h"
#include "core/text.h"
#include "engine/assets/asset_bundle.h"
#include "engine/assets/text_asset.h"
#include "framework/util.h"

namespace Korvane {

namespace {

using Engine::Json;

struct Catalogues {
    std::vector<BundleSetting> cachedPacks;
    std::optional<TextTable> luaFileMap;
    std::optional<TextTable> bundleNameMap;
    std::optional<TextTable> bundlePathMap;
    std::optional<std::vector<BundleEditor::JsonItem>> editorResult;
};

Catalogues& C() {
    static Catalogues catalogues;
    return catalogues;
}

// A string gives its bare text, since its JSON form would carry quotes; a number such as 12 gives
// "12".
std::string ValueText(const Json& value) { return value.IsString() ? value.AsString() : value.Dump(); }

// With reverse set, {"a": "b"} becomes b -> a. Text that does not parse or is not an object gives
// none, but a repeated key throws.
std::optional<TextTable> ReadTable(const std::string& text, bool reverse) {
    Json document;
    try {
        document = Json::Parse(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (!document.IsObject()) return std::nullopt;
    TextTable table;
    table.reserve(document.Size());
    for (const auto& [key, value] : document.Members()) {
        std::string from = reverse ? ValueText(value) : key;
        std::string to = reverse ? key : ValueText(value);
        if (!table.emplace(std::move(from), std::move(to)).second) {
            // The failed emplace may already have moved the key away, so the message takes it from
            // the document again.
            throw Engine::FormatError("The catalogue holds " + (reverse ? ValueText(value) : key) + " twice");
        }
    }
    return table;
}

/// The text asset `name` of the catalogue bundle; throws when it cannot be had.
std::string CatalogueText(const std::string& name) {
    auto confs = ResMgr::ConfBundle();
    if (!confs) throw Engine::IoError("The catalogue bundle confs is not available");
    auto text = confs->LoadAsset<Engine::TextAsset>(name);
    if (!text) throw Engine::IoError("The catalogue bundle has no " + name);
    return text->text();
}

const TextTable& Table(std::optional<TextTable>& cache, const char* asset, bool reverse) {
    if (cache) return *cache;
    auto table = ReadTable(CatalogueText(asset), reverse);
    if (!table) throw Engine::FormatError(std::string("The catalogue ") + asset + " is not a JSON object");
    // Stored only after a successful read, so a throw above leaves the cache empty and the next
    // call tries again.
    cache = std::move(table);
    return *cache;
}

size_t Depth(const std::string& dir) { return Engine::Text::Split(dir, '/').size(); }

}  // namespace

std::string BundleSetting::GetBundleName(const std::string& path, bool disableMD5) const {
    std::string name;
    switch (Strategy) {
        case BundlePackStrategy::LastDir: {
            // A slash at position 0 does not count: "ui/login/a.prefab" gives "ui/login", but
            // "/a.prefab" stays whole.
            const size_t last = path.rfind('/');
            name = last != std::string::npos && last >= 1 ? path.substr(0, last) : path;
            break;
        }
        case BundlePackStrategy::SubDirOrFile: {
            // Dir is cut off by length without being compared, so the path has to begin with it;
            // min keeps substr from throwing on a shorter path.
            const std::string rest = path.substr(std::min(Dir.size(), path.size()));
            const size_t last = rest.rfind('/');
            // With Dir "ui", "ui/Login/a.png" leaves "/Login/a.png" and is named "login", while
            // "ui/a.png" leaves "/a.png", whose only slash is at 0, and is named after the file.
            if (last != std::string::npos && last >= 1) {
                const size_t start = rest.find_first_not_of('/');
                const std::string inner = start == std::string::npos ? std::string() : rest.substr(start);
                const std::string sub = Engine::Text::ToLowerAscii(inner.substr(0, inner.find('/')));
                name = sub.empty() ? rest : sub;
            } else {
                name = rest;
            }
            break;
        }
        case BundlePackStrategy::SingleFile:
            name = path;
            break;
    }
    // Done before hashing, so that "/ui" and "ui" get the same hash. The min handles npos: a name
    // of slashes alone becomes empty.
    name.erase(0, std::min(name.find_first_not_of('/'), name.size()));
    if (UsedMD5Name && !disableMD5) name = Util::MD5Path(name);
    std::string d = Dir;
    d.erase(0, std::min(d.find_first_not_of('/'), d.size()));
    while (!d.empty() && d.back() == '/')
        d.pop_back();
    return d.empty() ? name : d + "/" + name;
}

std::optional<std::vector<BundleEditor::JsonItem>>& BundleEditor::Result() { return C().editorResult; }

std::optional<std::vector<BundleEditor::JsonItem>> BundleEditor::ReadJson(const std::string& text) {
    Json document;
    try {
        document = Json::Parse(text);
    } catch (const std::exception&) {
        return std::nullopt;
    }
    if (!document.IsArray()) return std::nullopt;
    std::vector<JsonItem> items;
    for (size_t i = 0; i < document.Size(); ++i) {
        const Json& rule = document[i];
        items.push_back({rule["Dir"].AsString(), static_cast<BundlePackStrategy>(rule["Strategy"].AsInt()),
                         rule["MD5"].AsBool(), rule["NameStrip"].AsString(), rule["BundleStrip"].AsString()});
    }
    return items;
}

const std::vector<BundleEditor::JsonItem>& BundleEditor::GetConf() {
    auto& result = Result();
    if (result) return *result;
    const std::string text = Engine::Device::Info().isEditor ? Util::GetFileText(ConfPath) : CatalogueText("bundle");
    auto items = ReadJson(text);
    if (!items) throw Engine::FormatError("The pack rules are not a JSON array");
    // Deeper folders go first, "a/b/c" with 3 parts before "a/b" with 2, so a search from the
    // front meets the most specific rule first; rules of equal depth keep their order in the text.
    std::stable_sort(items->begin(), items->end(),
                     [](const JsonItem& a, const JsonItem& b) { return Depth(a.Dir) > Depth(b.Dir); });
    result = std::move(items);
    return *result;
}

const BundleSetting& BundleConfig::Default() {
    static const BundleSetting setting{BaseDir, {}, BundlePackStrategy::LastDir, {}, {}, true};
    return setting;
}

const TextTable& BundleConfig::BundleNameMap() { return Table(C().bundleNameMap, "bundlenamemap", false); }
// Reads the same asset as BundleNameMap with each pair turned round, so two paths with one bundle
// name throw here but not there.
const TextTable& BundleConfig::BundlePathMap() { return Table(C().bundlePathMap, "bundlenamemap", true); }
const TextTable& BundleConfig::LuaFileMap() { return Table(C().luaFileMap, "filetobundle", false); }
std::optional<TextTable> BundleConfig::ReadJson(const std::string& text) { return ReadTable(text, false); }
std::optional<TextTable> BundleConfig::ReadJsonReverse(const std::string& text) { return ReadTable(text, true); }

bool BundleConfig::CheckHaveBundle(const std::string& bundleName) {
    return BundlePathMap().contains(Engine::Text::ToLowerAscii(bundleName));
}

const std::vector<BundleSetting>& BundleConfig::Packs() {
    auto& packs = C().cachedPacks;
    // The editor rebuilds the list on each call, replacing what earlier references point to;
    // elsewhere it is built once and kept unless empty.
    if (Engine::Device::Info().isEditor || packs.empty()) {
        std::vector<BundleSetting> built;
        for (const auto& item : BundleEditor::GetConf())
            built.push_back({item.Dir, {}, item.Strategy, item.NameStrip, item.BundleStrip, item.MD5});
        packs = std::move(built);
    }
    return packs;
}

void BundleConfig::Reset() {
    Catalogues& c = C();
    c.cachedPacks.clear();
    c.luaFileMap.reset();
    c.bundleNameMap.reset();
    c.bundlePathMap.reset();
    c.editorResult.reset();
}

}  // namespace Korvane

/*
 * Packs a content source folder in two phases. Content first gathers assets, sound banks, UI
 * packages and Lua files into named bundles in memory, checks them and builds the catalogues; only
 * then does it clear the old output and write, so an error found while gathering leaves an earlier
 * output as it was. Pack rules decide which bundle an ordinary asset goes to, and names_ maps
 * catalogue keys to bundles so that references between assets can become dependencies. The steps
 * share Content's maps and rely on the order in which PackContent calls them.
 */
#include "packer.h"
#include "sound_banks.h"

#include <algorithm>
#include <fstream>
#include <set>

#include "core/json.h"
#include "engine/assets/bundle_format.h"
#include "engine/render/render_assets.h"
#include "engine/render/texture.h"
#include "framework/util.h"
#include "ui_package.h"

namespace Korvane::Pack {

namespace {

namespace fs = std::filesystem;
using Engine::Bytes;
using Engine::Json;

// One asset of a bundle. For an ordinary file the name is the stem alone, without folder or
// extension. CheckDescription reads the source again through file, so for types described by JSON
// it has to be a real path.
struct Entry {
    std::string name;
    std::string type;
    Bytes bytes;
    std::string file;  // the source file, for errors
};

struct Bundle {
    std::vector<Entry> entries;
    std::set<std::string> dependencies;
};

Bytes ReadFile(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFile(const fs::path& file, Engine::ByteSpan bytes) {
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!out) throw PackError(file.generic_string(), "", "cannot be written");
}

/// Regular files below `root`, as sorted '/'-separated relative paths.
std::vector<std::string> FilesBelow(const fs::path& root) {
    std::vector<std::string> files;
    // A missing folder counts as empty, which lets a source do without Lua, package or Resources.
    if (!fs::is_directory(root)) return files;
    for (const auto& item : fs::recursive_directory_iterator(root)) {
        if (item.is_regular_file()) files.push_back(fs::relative(item.path(), root).generic_string());
    }
    // Directory iteration has no fixed order; sorting makes the order of entries in a bundle, and
    // of lines in the version list, repeatable.
    std::sort(files.begin(), files.end());
    return files;
}

Json ParseJson(const fs::path& file) {
    const Bytes bytes = ReadFile(file);
    try {
        return Json::Parse(Engine::AsText(bytes));
    } catch (const std::exception& error) {
        throw PackError(file.generic_string(), "", error.what());
    }
}

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string Trimmed(std::string text) {
    text.erase(0, text.find_first_not_of('/'));
    while (!text.empty() && text.back() == '/')
        text.pop_back();
    return text;
}

constexpr std::string_view kBaseDir = "Assets/BundleResources";

std::vector<PackRule> ReadRules(const fs::path& file) {
    // Without a rules file the whole content falls under one rule with an empty folder, whose JSON
    // text still lets AddCatalogues list it.
    if (!fs::exists(file)) return {PackRule{"", 1, false, R"({"Dir": "Assets/BundleResources", "Strategy": 1})"}};
    const Json rules = ParseJson(file);
    if (!rules.IsArray()) throw PackError(file.generic_string(), "", "expects a list of pack rules");
    std::vector<PackRule> out;
    for (size_t i = 0; i < rules.Size(); ++i) {
        const Json& r = rules[i];
        const std::string at = "[" + std::to_string(i) + "]";
        if (!r["Dir"].IsString() || !r["Dir"].AsString().starts_with(kBaseDir)) {
            throw PackError(file.generic_string(), at + ".Dir", "expects a folder below Assets/BundleResources");
        }
        const int64_t strategy = r["Strategy"].AsInt(1);
        if (strategy < 0 || strategy > 2) throw PackError(file.generic_string(), at + ".Strategy", "expects 0, 1 or 2");
        // "Assets/BundleResources/UI/Icons/" is kept as "ui/icons", to be compared with lower-case
        // paths relative to BundleResources. The rule's JSON is kept whole for the catalogue.
        out.push_back({Lower(Trimmed(r["Dir"].AsString().substr(kBaseDir.size()))), static_cast<int>(strategy),
                       r["MD5"].AsBool(), r.Dump()});
    }
    // The deepest folder wins; ties go by name so that the order never depends on the file.
    std::stable_sort(out.begin(), out.end(), [](const PackRule& a, const PackRule& b) {
        // The empty folder has depth 0, "ui" 1 and "ui/icons" 2, so a rule for everything ends up
        // last. RuleOf relies on this order, as it takes the first match.
        const auto depth = [](const std::string& d) { return d.empty() ? 0 : std::count(d.begin(), d.end(), '/') + 1; };
        return depth(a.dir) != depth(b.dir) ? depth(a.dir) > depth(b.dir) : a.dir < b.dir;
    });
    return out;
}

// The result points into the list, so it lasts only while the list is unchanged; null means that
// no rule covers the path.
const PackRule* RuleOf(const std::vector<PackRule>& rules, const std::string& lowerPath) {
    for (const PackRule& rule : rules) {
        // The added slash stops "ui" from covering "uikit/a.png".
        if (rule.dir.empty() || lowerPath.starts_with(rule.dir + "/")) return &rule;
    }
    return nullptr;
}

/// The bundle of an asset path by the catalogue: the deepest key that is the path or one of its folders.
std::string LookUp(const std::map<std::string, std::string>& names, std::string path) {
    path = Lower(Trimmed(path));
    // "UI/Icons/Ok.png" is tried as "ui/icons/ok.png", then "ui/icons", then "ui". An empty result
    // means that no key matched.
    while (!path.empty()) {
        if (auto it = names.find(path); it != names.end()) return it->second;
        const size_t slash = path.rfind('/');
        if (slash == std::string::npos) break;
        path = Trimmed(path.substr(0, slash));
    }
    return {};
}

// Walks the whole document and gathers the text of each member called asset, with the way to it
// for error messages: a first component's asset is reported as ".components[0].asset". An error
// thrown here has no file name, as the walk does not know it; CheckDescription adds it.
void CollectAssetPaths(const Json& v, const std::string& at, std::vector<std::pair<std::string, std::string>>& out) {
    if (v.IsObject()) {
        if (v.Contains("asset")) {
            if (!v["asset"].IsString()) throw PackError("", at + ".asset", "expects a path");
            out.emplace_back(v["asset"].AsString(), at + ".asset");
        }
        for (const auto& [key, member] : v.Members())
            CollectAssetPaths(member, at + "." + key, out);
    } else if (v.IsArray()) {
        for (size_t i = 0; i < v.Size(); ++i)
            CollectAssetPaths(v[i], at + "[" + std::to_string(i) + "]", out);
    }
}

// Checks the shape only, going down through children: a name is required, both lists may be
// absent, and each component needs a type text. Whether such a class exists is not looked at.
void CheckNode(const Json& node, const std::string& file, const std::string& at) {
    if (!node.IsObject()) throw PackError(file, at, "expects an object");
    if (!node["name"].IsString()) throw PackError(file, at + ".name", "expects a text");
    const Json& components = node["components"];
    if (!components.IsNull() && !components.IsArray()) throw PackError(file, at + ".components", "expects a list");
    for (size_t i = 0; i < components.Size(); ++i) {
        if (!components[i]["type"].IsString()) {
            throw PackError(file, at + ".components[" + std::to_string(i) + "].type", "expects a class name");
        }
    }
    const Json& children = node["children"];
    if (!children.IsNull() && !children.IsArray()) throw PackError(file, at + ".children", "expects a list");
    for (size_t i = 0; i < children.Size(); ++i)
        CheckNode(children[i], file, at + ".children[" + std::to_string(i) + "]");
}

constexpr std::string_view kImportExtension = ".import";

/// A texture's entry: the PNG, checked, behind the import settings of "<name>.import" beside it.
Bytes TextureEntry(const fs::path& png) {
    Bytes bytes = ReadFile(png);
    try {
        int32_t width = 0;
        int32_t height = 0;
        // Decoded only to prove the PNG readable; the pixels are dropped and the file's own bytes
        // are packed.
        Engine::DecodePng(std::string(Engine::AsText(bytes)), width, height);
    } catch (const std::exception& error) {
        throw PackError(png.generic_string(), "", error.what());
    }
    fs::path import = png;
    import.replace_extension(kImportExtension);
    if (!fs::exists(import)) return bytes;
    const Json settings = ParseJson(import);
    if (!settings.IsObject()) throw PackError(import.generic_string(), "", "expects an object of import settings");
    return Engine::PackTexture(settings.Dump(), bytes);
}

/// Asset types written as JSON objects that may name other assets.
bool DescribedByJson(const std::string& type) {
    static const std::set<std::string, std::less<>> types = {"template", "scene",   "sprite", "spriteatlas",
                                                             "material", "cubemap", "mesh"};
    return types.contains(type);
}

/// Checks a JSON asset (the tree of a template or scene) and gives the asset paths it names.
std::vector<std::pair<std::string, std::string>> CheckDescription(const Entry& entry) {
    const Json document = ParseJson(entry.file);
    if (entry.type != "template" && entry.type != "scene") {
        if (!document.IsObject()) throw PackError(entry.file, "", "expects a JSON object");
    } else if (entry.type == "template") {
        CheckNode(document, entry.file, "");
    } else {
        if (!document["objects"].IsArray()) throw PackError(entry.file, "objects", "expects a list");
        for (size_t i = 0; i < document["objects"].Size(); ++i) {
            CheckNode(document["objects"][i], entry.file, "objects[" + std::to_string(i) + "]");
        }
    }
    std::vector<std::pair<std::string, std::string>> paths;
    try {
        CollectAssetPaths(document, "", paths);
    } catch (const PackError& error) {
        throw PackError(entry.file, "", error.what());
    }
    return paths;
}

/// Everything one run gathers before it writes.
class Content {
public:
    explicit Content(const Options& options) : options_(options) {}

    void AddAssets() {
        const fs::path root = options_.source / "BundleResources";
        rules_ = ReadRules(options_.source / "bundles.json");
        std::set<std::string> uiPackages;
        for (const std::string& path : FilesBelow(root)) {
            // Files of a UI package are not packed one by one; the set notes each folder once, and
            // whole folders are packed after the loop.
            if (const std::string folder = UiPackageFolderOf(path); !folder.empty()) {
                uiPackages.insert(folder);
                continue;
            }
            const std::string lower = Lower(path);
            const PackRule* rule = RuleOf(rules_, lower);
            const std::string file = (root / path).generic_string();
            // Import settings are no asset of their own, since they travel with the PNG through
            // TextureEntry. Settings without a PNG would have no effect, so they are refused.
            // replace_extension changes png itself, while file keeps the .import name for the
            // error.
            if (path.ends_with(kImportExtension)) {
                fs::path png = root / path;
                if (!fs::exists(png.replace_extension(".png"))) throw PackError(file, "", "imports no PNG beside it");
                continue;
            }
            if (!rule) throw PackError(file, "", "no pack rule covers it");
            const std::string type = TypeTagOf(path);
            AddAsset(*rule, path, type == "texture" ? TextureEntry(root / path) : ReadFile(root / path), file);
        }
        for (const std::string& folder : uiPackages)
            AddUiPackage(root, folder);
    }

    /// The sound banks of the description, and their info as the text asset the sound service
    /// reads ("WwiseBundles/Infos/SoundbanksInfo"), packed by the rules like a file of that path.
    void AddSoundBanks() {
        const fs::path description = SoundBanksDescriptionOf(options_.source);
        if (!fs::exists(description)) return;
        soundBanks_ = PackSoundBanks(description);
        const std::string path = "WwiseBundles/Infos/SoundbanksInfo.json";
        const PackRule* rule = RuleOf(rules_, Lower(path));
        if (!rule) throw PackError(description.generic_string(), "", "no pack rule covers " + path);
        // The info goes two ways: a copy becomes an asset here, and Write puts it beside the banks
        // as a plain file.
        AddAsset(*rule, path, soundBanks_.files.at(kSoundBanksInfoFile), description.generic_string());
    }

    void AddAsset(const PackRule& rule, const std::string& path, Bytes bytes, const std::string& file) {
        const std::string bundle = BundleNameOf(rule, path);
        const std::string key = CatalogueKeyOf(rule, path);
        // Many assets may share a key, as long as the key keeps leading to one bundle. emplace
        // leaves an existing record alone, so a different bundle shows up in it->second.
        auto [it, added] = names_.emplace(key, bundle);
        if (!added && it->second != bundle) throw PackError(file, "", "its folder is already the bundle " + it->second);
        const std::string stem = fs::path(path).stem().string();
        Entry entry{stem, TypeTagOf(path), std::move(bytes), file};
        // Entries keep only the stem, so a/icon.png and b/icon.png clash if they land in one
        // bundle. The same stem is fine for different types.
        for (const Entry& e : bundles_[bundle].entries) {
            if (e.name == entry.name && e.type == entry.type) {
                throw PackError(file, "",
                                "the asset name '" + stem + "' is taken in bundle " + bundle + " by " + e.file);
            }
        }
        bundles_[bundle].entries.push_back(std::move(entry));
    }

    /// A UI package source becomes its description bundle and its atlas bundle.
    void AddUiPackage(const fs::path& root, const std::string& folder) {
        const PackedUiPackage packed = PackUiPackage(root / folder);
        // The last three characters of the folder's name are cut off before the two suffixes are
        // added. These bundles follow no pack rule and are their own catalogue keys.
        const std::string base = Lower(folder.substr(0, folder.size() - 3));
        for (const auto& [suffix, entries] :
             {std::pair{"_fui", &packed.description}, std::pair{"_atlas", &packed.atlas}}) {
            const std::string bundle = base + suffix;
            names_.emplace(bundle, bundle);
            for (const PackedEntry& e : *entries)
                bundles_[bundle].entries.push_back({e.name, e.type, e.bytes, (root / folder).generic_string()});
        }
    }

    void CheckBundles() {
        // AddAsset makes a key lead to one bundle; turning the map round checks the other
        // direction, that no two keys share a bundle.
        std::map<std::string, std::string> owners;
        for (const auto& [key, bundle] : names_) {
            if (auto [it, added] = owners.emplace(bundle, key); !added) {
                throw PackError((options_.source / "bundles.json").generic_string(), "",
                                "bundle " + bundle + " stands for both " + it->second + " and " + key);
            }
        }
        for (auto& [name, bundle] : bundles_) {
            size_t scenes = 0;
            for (const Entry& e : bundle.entries) {
                scenes += e.type == "scene";
                if (!DescribedByJson(e.type)) continue;
                for (const auto& [path, member] : CheckDescription(e)) {
                    // The loader looks a name up in the asset's own bundle first.
                    const bool own = std::any_of(bundle.entries.begin(), bundle.entries.end(),
                                                 [&](const Entry& other) { return other.name == path; });
                    if (own) continue;
                    // A path outside this bundle is resolved to the bundle of its deepest
                    // catalogued folder. Only direct references are recorded, and one that leads
                    // back to this same bundle adds nothing.
                    const std::string target = LookUp(names_, path);
                    if (target.empty()) throw PackError(e.file, member, "'" + path + "' is in no bundle");
                    if (target != name) bundle.dependencies.insert(target);
                }
            }
            // Write sets the scene flag from a bundle's first entry alone, so a bundle must be all
            // scenes or have none.
            if (scenes != 0 && scenes != bundle.entries.size()) {
                throw PackError(bundle.entries.front().file, "", "bundle " + name + " mixes scenes with other assets");
            }
        }
    }

    void AddLua() {
        const fs::path root = options_.source / "Lua";
        for (const std::string& path : FilesBelow(root)) {
            if (!path.ends_with(".lua")) continue;
            const std::string key = Lower(path);
            // "UI/Main.lua" gives the key "ui/main.lua", the value "ui/main" and the bundle
            // "lgame/ui". A file directly in Lua, such as "Main.lua", has no slash to cut at and
            // goes to "lgame/main".
            const std::string value = key.substr(0, key.size() - 4);
            const std::string bundle = "lgame/" + value.substr(0, value.find('/'));
            luaMap_.emplace(key, value);
            bundles_[bundle].entries.push_back(
                {Util::MD5Path(key), "text", ReadFile(root / path), (root / path).generic_string()});
        }
    }

    void AddCatalogues() {
        Json nameMap = Json::MakeObject();
        for (const auto& [key, bundle] : names_)
            nameMap.Set(key, bundle);
        Json luaMap = Json::MakeObject();
        for (const auto& [key, value] : luaMap_)
            luaMap.Set(key, value);
        Json rules = Json::MakeArray();
        for (const PackRule& rule : rules_)
            rules.Push(Json::Parse(rule.json));
        Bundle& confs = bundles_["confs"];
        // Assigning replaces whatever the bundle held. names_ and luaMap_ have to be complete by
        // now, since later additions would be missing from the catalogues.
        confs.entries = {{"bundlenamemap", "text", Engine::ToBytes(nameMap.Dump(1)), "bundlenamemap"},
                         {"filetobundle", "text", Engine::ToBytes(luaMap.Dump(1)), "filetobundle"},
                         {"bundle", "text", Engine::ToBytes(rules.Dump(1)), "bundle"}};
    }

    void Write() {
        const fs::path package = options_.output / "package";
        const fs::path server = options_.output / "server";
        // Files left from an earlier run would otherwise stay, and WriteVersionList would list
        // them, as it goes by what is on disk.
        fs::remove_all(package);
        fs::remove_all(server);
        const std::string bundlesDir = "Bundles/" + options_.platform + "/";
        Json manifest = Json::MakeObject();
        for (const auto& [name, bundle] : bundles_) {
            Engine::BundleWriter writer;
            if (!bundle.entries.empty() && bundle.entries.front().type == "scene")
                writer.SetFlags(Engine::BundleFormat::kStreamedScenes);
            for (const Entry& e : bundle.entries)
                writer.Add(e.name, e.type, e.bytes);
            const Bytes bytes = writer.Finish(Util::NameBytes(name));
            // Bundles below dynamicres go to the server tree under their plain name and not into
            // the package. The manifest still records them, but the version list is made from the
            // package alone.
            const bool onDemand = name.starts_with("dynamicres/");
            WriteFile((onDemand ? server : package) / (bundlesDir + name), bytes);
            Json record = Json::MakeObject();
            Json deps = Json::MakeArray();
            for (const std::string& d : bundle.dependencies)
                deps.Push(d);
            record.Set("dependencies", std::move(deps));
            record.Set("crc", static_cast<int64_t>(writer.Crc()));
            manifest.Set(name, std::move(record));
        }
        Json document = Json::MakeObject();
        document.Set("bundles", std::move(manifest));
        Engine::BundleWriter manifestBundle;
        manifestBundle.Add("AssetBundleManifest", "manifest", Engine::ToBytes(document.Dump(1)));
        WriteFile(package / (bundlesDir + options_.platform),
                  manifestBundle.Finish(Util::NameBytes(options_.platform)));
        CopyTree(options_.source / "package", package);
        CopyTree(options_.source / "Resources", package / "Resources");
        for (const auto& [name, bytes] : soundBanks_.files)
            WriteFile(package / (bundlesDir + "SoundBanks/" + options_.platform + "/" + name), bytes);
        // Has to come last: it hashes the files lying in the package's bundle folder, sound banks
        // and copied files included.
        WriteVersionList(package, server, bundlesDir);
    }

private:
    static void CopyTree(const fs::path& from, const fs::path& to) {
        for (const std::string& path : FilesBelow(from))
            WriteFile(to / path, ReadFile(from / path));
    }

    /// Every content file of the package with its md5 and size, gzipped; the server holds each
    /// file under its name and md5.
    void WriteVersionList(const fs::path& package, const fs::path& server, const std::string& bundlesDir) {
        std::string list;
        for (const std::string& path : FilesBelow(package / bundlesDir)) {
            const std::string name = bundlesDir + path;
            const Bytes bytes = ReadFile(package / name);
            const std::string md5 = Util::md5ForBytes(bytes);
            if (!list.empty()) list += "\n";
            // A line has the form path=md5=size. The server copy carries the md5 in its name, so
            // changed content gets a new file name.
            list += name + "=" + md5 + "=" + std::to_string(bytes.size());
            WriteFile(server / (name + "." + md5), bytes);
        }
        const Bytes zipped = Util::Zip(std::string_view(list));
        // Written after the listing, so the list does not name itself; on the server it keeps a
        // plain name without an md5.
        WriteFile(package / (bundlesDir + "version_list"), zipped);
        WriteFile(server / (bundlesDir + "version_list"), zipped);
    }

    const Options& options_;
    std::vector<PackRule> rules_;
    std::map<std::string, std::string> names_;   // catalogue key -> bundle
    std::map<std::string, std::string> luaMap_;  // Lua file -> its bundle path
    std::map<std::string, Bundle> bundles_;
    PackedSoundBanks soundBanks_;
};

}  // namespace

void PackContent(const Options& options) {
    if (!fs::is_directory(options.source)) throw PackError(options.source.generic_string(), "", "is no folder");
    Content content(options);
    // The order matters: AddAssets reads the rules that later steps use, CheckBundles needs the
    // assets' catalogue keys to find dependencies, AddCatalogues needs the finished maps, and
    // Write needs everything.
    content.AddAssets();
    content.AddSoundBanks();
    content.CheckBundles();
    content.AddLua();
    content.AddCatalogues();
    content.Write();
}

}  // namespace Korvane::Pack

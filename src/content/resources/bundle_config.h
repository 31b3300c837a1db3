#pragma once
/// The bundle catalogues that ship in the catalogue bundle "confs": which bundle holds a path
/// ("bundlenamemap" and its reverse), which Lua bundle holds a source ("filetobundle"), and the
/// pack rules by which the bundle names were formed ("bundle"). Tables are read on first use and
/// kept until `Reset`, so a hot update's catalogues take effect after the next dispose.
#include <optional>
#include <string>
#include <vector>

#include <absl/container/flat_hash_map.h>

#include "core/enum.h"

namespace Korvane {

KORVANE_ENUM(BundlePackStrategy, int32_t, LastDir = 0, SubDirOrFile = 1, SingleFile = 2);

/// Catalogue keys and values, lower case.
using TextTable = absl::flat_hash_map<std::string, std::string>;

/// One pack rule as the client keeps it.
struct BundleSetting {
    std::string Dir;
    std::vector<std::string> Ignores;
    BundlePackStrategy Strategy = BundlePackStrategy::SubDirOrFile;
    std::string SingleNameStrip;
    std::string SingleBundleStrip;
    bool UsedMD5Name = false;

    /// The bundle name this rule gives an asset path.
    std::string GetBundleName(const std::string& path, bool disableMD5 = false) const;
};

class BundleEditor {
public:
    /// One pack rule as the rule text writes it.
    struct JsonItem {
        std::string Dir;
        BundlePackStrategy Strategy = BundlePackStrategy::SubDirOrFile;
        bool MD5 = false;
        std::string NameStrip;
        std::string BundleStrip;
    };
    static constexpr const char* ConfPath = "Assets/BundleResources/confs/bundle.txt";

    /// The rules, deeper folders first; read once.
    static const std::vector<JsonItem>& GetConf();
    /// None when the text is not a JSON array.
    static std::optional<std::vector<JsonItem>> ReadJson(const std::string& text);
    static std::optional<std::vector<JsonItem>>& Result();
};

class BundleConfig {
public:
    static constexpr const char* BaseDir = "Assets/BundleResources";
    static const BundleSetting& Default();

    /// Path or directory -> bundle name. Throws when the catalogue cannot be read.
    static const TextTable& BundleNameMap();
    /// Bundle name -> its path or directory.
    static const TextTable& BundlePathMap();
    /// Lua file -> the path whose first segment names its Lua bundle.
    static const TextTable& LuaFileMap();
    /// None when the text is not a JSON object; throws on a key met twice.
    static std::optional<TextTable> ReadJson(const std::string& text);
    static std::optional<TextTable> ReadJsonReverse(const std::string& text);
    static bool CheckHaveBundle(const std::string& bundleName);
    static const std::vector<BundleSetting>& Packs();
    static void Reset();
};

}  // namespace Korvane

// The resource manager's file helpers over the package and the persistent data folder, and the
// search strategy that decides between them.
#include <filesystem>

#include "content/ports.h"
#include "content/resources/asset_info.h"
#include "content/resources/res_mgr.h"
#include "core/text.h"
#include "engine/assets/text_asset.h"
#include "framework/kv_log.h"
#include "framework/log.h"
#include "framework/util.h"
#include "sdk/init_sdk.h"

namespace Korvane {

namespace {

namespace fs = std::filesystem;

// Reads files from the package or the data folder and decides which of the two counts.
// SetFileSearchStrategy compares the version and stage files of both sides and stores the outcome
// in UseDocFiles. LoadFileBytes and GetBundleDevicePath ask GetResourceFullPath where a file lies,
// while the in-app variants go straight to the package. Language texts are fetched as text assets
// and passed on to the UI, and Lua files of the project folders are found through an index built
// on demand.
std::string TextOf(const std::optional<Engine::Bytes>& bytes) {
    if (!bytes) return {};
    std::string text(bytes->begin(), bytes->end());
    if (text.starts_with("\xEF\xBB\xBF")) text.erase(0, 3);
    return text;
}

/// An empty part is 0 and white space around the digits is allowed; anything else is not a
/// number, and a version with such a part is never the bigger one.
std::optional<int32_t> VersionPart(const std::vector<std::string>& parts, size_t i) {
    // A missing part counts as 0, which makes "1.2" equal to "1.2.0".
    if (i >= parts.size()) return 0;
    const std::string_view text = Engine::Text::Trim(parts[i]);
    if (text.empty()) return 0;
    int64_t value = 0;
    // Parsed as 64 bits first, so that a value such as 2147483648 is refused by the range check
    // and not cut down by the cast.
    if (!Engine::Text::ParseInt(text, value) || value < INT32_MIN || value > INT32_MAX) return std::nullopt;
    return static_cast<int32_t>(value);
}

}  // namespace

// Tells whether a relative path stays below the folder it will be appended to. Absolute paths, and
// drive letters or schemes with a colon, are refused, as is the empty path.
bool ResMgr::StaysInside(const std::string& bundlePath) {
    if (bundlePath.empty() || bundlePath.front() == '/' || bundlePath.front() == '\\') return false;
    if (bundlePath.find(':') != std::string::npos) return false;
    // Compares whole parts, with backslashes treated as slashes: "a/../b" and "a\..\b" are
    // refused, while "a/..b" passes.
    for (const std::string& part : Engine::Text::Split(Engine::Text::Replace(bundlePath, "\\", "/"), '/')) {
        if (part == "..") return false;
    }
    return true;
}

// True in the editor unless a game update is being simulated; on a device it is false.
bool ResMgr::IsReadDirect() { return Engine::Device::Info().isEditor && !KResourceModule::simulateGameUpdate(); }

// Must run again whenever the files in the data folder change, because the choice is stored and
// not worked out per lookup. BundleManifest does so after its cleaning.
void ResMgr::SetFileSearchStrategy() {
    std::string fullPath;
    const auto found = KResourceModule::GetResourceFullPath(VersionFileName, false, fullPath, true);
    std::string message;
    if (found == GetResourceFullPathType::InApp) {
        KResourceModule::UseDocFiles() = false;
        message = "只有内部文件, UseDocFiles: false";
    } else {
        // The data folder wins only with the same stage and a strictly higher version; equal
        // versions stay with the package.
        const bool newer = GetLocalStage() == GetPackageStage() && IsBiggerThan(GetLocalVersion(), GetPackageVersion());
        KResourceModule::UseDocFiles() = newer;
        message = newer ? "外部版本大, UseDocFiles: true" : "外部版本小, UseDocFiles: false";
    }
    Log::Info(message);
}

// A missing file reads as empty text, which IsBiggerThan takes as 0.0.0.
std::string ResMgr::GetLocalVersion() { return TextOf(LoadFileBytes(VersionFileName, true)); }
std::string ResMgr::GetLocalStage() { return TextOf(LoadFileBytes(StageFileName, true)); }
std::string ResMgr::GetPackageVersion() { return TextOf(LoadInAppFileBytes(VersionFileName)); }
std::string ResMgr::GetPackageStage() { return TextOf(LoadInAppFileBytes(StageFileName)); }

// Compares the first three parts as numbers, and the first difference decides: "1.10.0" is bigger
// than "1.9.5" because 10 > 9, though it sorts lower as text. A fourth part is ignored.
bool ResMgr::IsBiggerThan(const std::string& self, const std::string& other) {
    const auto a = Engine::Text::Split(self, '.');
    const auto b = Engine::Text::Split(other, '.');
    for (size_t i = 0; i < 3; ++i) {
        const auto x = VersionPart(a, i);
        const auto y = VersionPart(b, i);
        // Without a number on both sides there is nothing to compare, so the answer is no.
        if (!x || !y) return false;
        if (*x != *y) return *x > *y;
    }
    return false;
}

// In direct reading containDocFiles has no effect, as the package is read at once. Otherwise the
// located type picks the reader: the package reader takes the relative path, the data folder
// reader the full one.
std::optional<Engine::Bytes> ResMgr::LoadFileBytes(const std::string& relPath, bool containDocFiles) {
    if (IsReadDirect()) return LoadInAppFileBytes(relPath);
    std::string fullPath;
    switch (KResourceModule::GetResourceFullPath(relPath, false, fullPath, containDocFiles)) {
        case GetResourceFullPathType::Invalid:
            return std::nullopt;
        case GetResourceFullPathType::InApp:
            return KResourceModule::LoadSyncFromStreamingAssets(relPath);
        case GetResourceFullPathType::InDocument:
            Log::Debug("fullPath: {0}", {fullPath});
            return KResourceModule::ReadAllBytes(fullPath);
    }
    return std::nullopt;
}

Engine::Bytes ResMgr::LoadInAppFileBytes(const std::string& relPath) {
    return KResourceModule::LoadSyncFromStreamingAssets(relPath);
}

// Turns the nullopt of a missing file into an exception, so Unzip is not run without input.
std::string ResMgr::LoadAndUnzipFile(const std::string& relpath) {
    const auto bytes = LoadFileBytes(relpath, false);
    if (!bytes) throw Engine::IoError("No such file: " + relpath);
    return Util::Unzip(*bytes);
}

std::string ResMgr::LoadAndUnzipInAppFile(const std::string& relpath) {
    return Util::Unzip(LoadInAppFileBytes(relpath));
}

// Copies from the package to the same relative path in the data folder, whatever UseDocFiles says.
void ResMgr::CopyFile(const std::string& relPath) {
    const std::string target = KResourceModule::DocumentPath() + relPath;
    Log::Debug("copyFile: {0} -> {1}", {relPath, target});
    Util::WriteFile(target, LoadInAppFileBytes(relPath), false);
}

void ResMgr::WriteDocFile(const std::string& relPath, Engine::ByteSpan content) {
    Util::WriteFile(KResourceModule::DocumentPath() + relPath, content, false);
}

// Nullopt means there is no file to open: silently in direct reading, where bundles are not used,
// and with an error logged for a refused or unknown path.
std::optional<std::string> ResMgr::GetBundleDevicePath(const std::string& bundlePath, const std::string&,
                                                       bool isReadDirect, bool) {
    if (isReadDirect) return std::nullopt;
    // Checked on the bare path before a folder is put in front, since the tests for a leading
    // slash would mean nothing afterwards.
    if (!StaysInside(bundlePath)) {
        KVDebug::KVLog::Error("LoadBundleFromFile failed, file not exists!, relPath: {0}", {bundlePath});
        return std::nullopt;
    }
    const std::string rel = KResourceModule::BundlesPathRelative() + bundlePath;
    // These bundles are taken from the data folder without asking the search strategy.
    if (bundlePath.starts_with("dynamicres/")) return KResourceModule::GetAppDataPath() + "/" + rel;
    std::string fullPath;
    if (KResourceModule::GetResourceFullPath(rel, false, fullPath, false) == GetResourceFullPathType::Invalid) {
        KVDebug::KVLog::Error("LoadBundleFromFile failed, file not exists!, relPath: {0}", {bundlePath});
        return std::nullopt;
    }
    return fullPath;
}

std::map<std::string, std::string>& ResMgr::I18nList() {
    static std::map<std::string, std::string> list;
    return list;
}

std::map<std::string, std::string>& ResMgr::toCacheDirs() {
    static std::map<std::string, std::string> dirs = {{"Assets/XLua/Resources", "*.lua"}};
    return dirs;
}

std::map<std::string, std::string>& ResMgr::cachedLuaFiles() {
    static std::map<std::string, std::string> files;
    return files;
}

// Clearing the list first makes ChangeLanguage load the text anew. "en" becomes the path
// "i18n/i18n_en".
void ResMgr::SetLanguage(const std::string& language) {
    I18nList().clear();
    InitSdk::SetLocalLanguage(language);
    ChangeLanguage("i18n/i18n_" + language);
}

// A text already in I18nList is used before the asset is loaded.
void ResMgr::ChangeLanguage(const std::string& path) {
    std::string text;
    if (auto it = I18nList().find(path); it != I18nList().end()) {
        text = it->second;
    } else {
        auto asset = GetAsset<Engine::TextAsset>(path);
        // Thrown before the install, so the UI keeps the strings it has when the text is missing.
        if (!asset) throw Engine::IoError("No language text at " + path);
        text = asset->text();
    }
    ContentPort().installUiStrings(text);
}

// relPath is both input and output: on a hit it is replaced by the path on disk, on a miss it is
// left as it was.
std::optional<Engine::Bytes> ResMgr::getCachedFiles(std::string& relPath) {
    auto& files = cachedLuaFiles();
    // The folders are scanned once and the index is reused, so files added later are not seen
    // until it is emptied. An index that stayed empty is built again on the next call.
    if (files.empty()) {
        for (const auto& [folder, pattern] : toCacheDirs()) {
            // Drops the star: "*.lua" gives ".lua", which is compared with the end of the file
            // name.
            const std::string extension = pattern.substr(1);
            std::error_code error;
            // The error code keeps a missing folder from throwing; the loop simply does not run
            // for it.
            for (auto it = fs::recursive_directory_iterator(folder, error); !error && it != fs::end(it);
                 it.increment(error)) {
                const std::string file = Engine::Text::Replace(it->path().string(), "\\", "/");
                if (!it->is_regular_file() || !file.ends_with(extension)) continue;
                std::string key = file.substr(folder.size());
                key = key.substr(0, key.size() - extension.size());
                for (char& c : key) {
                    if (c == '/' || c == '\\') c = '.';
                }
                files[key + ".lua"] = file;
            }
        }
    }
    auto it = files.find(relPath);
    if (it == files.end()) return std::nullopt;
    relPath = it->second;
    return KResourceModule::ReadAllBytes(it->second);
}

}  // namespace Korvane

// Where the module loader's Lua sources come from: the development folder of the data folder,
// the project's Lua folders when reading directly, and otherwise the Lua code bundles.
#include <filesystem>

#include "content/ports.h"
#include "content/resources/res_mgr.h"
#include "core/text.h"
#include "engine/assets/text_asset.h"
#include "framework/util.h"

namespace Korvane {

namespace {

namespace fs = std::filesystem;

// Finds the bytes of a Lua file by trying its sources in a fixed order: the data folder if the
// port allows it, the project folder in direct reading, then the code bundles listed in
// LuaFileMap. In each of them the plain path is tried before the one below LUA_VERSION. A code
// bundle is opened when its LuaAssetBundleInfo is constructed, and the record stays in
// luaBundleInfoCaches for later files until DisposeAssets clears it.
bool IsFile(const std::string& path) {
    std::error_code error;
    return fs::is_regular_file(path, error);
}

std::string ProjectLua() { return "Product/Lua/"; }

bool ReadsDirect() { return ResMgr::IsReadDirect() || ResMgr::IsForceReadLuaDirect(); }

}  // namespace

LuaAssetBundleInfo::LuaAssetBundleInfo(bool, bool streaming, std::string luaFile)
    : useStreaming(streaming), path(std::move(luaFile)) {
    LoadBundle();
}

void LuaAssetBundleInfo::LoadBundle(bool) {
    const auto device = ResMgr::GetBundleDevicePath(path, path, isReadDirect, useStreaming);
    // The offset is derived from the bundle's relative path, not from the device path. Without a
    // device path the bundle stays null.
    ab = device ? Engine::AssetBundle::LoadFromFile(*device, 0, static_cast<uint32_t>(Util::Offset(path))) : nullptr;
}

// Assets in a code bundle are named by the MD5 of their lowered path, so the caller's casing does
// not matter. A bundle that failed to open, or was unloaded, gives nullopt.
std::optional<Engine::Bytes> LuaAssetBundleInfo::GetLuaFile(const std::string& luaPath) const {
    if (!ab || !ab->IsLoaded()) return std::nullopt;
    auto text = ab->LoadAsset<Engine::TextAsset>(Util::MD5Path(Engine::Text::ToLowerAscii(luaPath)));
    if (!text) return std::nullopt;
    return text->bytes();
}

bool& ResMgr::forceReadLuaDirect() {
    static bool force = false;
    return force;
}

// Simulating an update turns IsReadDirect off in the editor. This brings direct reading back for
// Lua, unless the port asks for bundles there; the flag forces it regardless.
bool ResMgr::IsForceReadLuaDirect() {
    const bool simulated = Engine::Device::Info().isEditor && KResourceModule::simulateGameUpdate() &&
                           !ContentPort().editorLoadLuaFromBundleWhenHotUpdate();
    return simulated || forceReadLuaDirect();
}

std::map<std::string, LuaAssetBundleInfo>& ResMgr::luaBundleInfoCaches() {
    static std::map<std::string, LuaAssetBundleInfo> caches;
    return caches;
}

// relPath is also an output: a hit in the project folder sets it to the file read, and a versioned
// entry of the map to that entry's key.
std::optional<Engine::Bytes> ResMgr::GetLuaFile(std::string& relPath) {
    const bool onDevice = ContentPort().loadLuaSourceFileOnDevice();
    if (onDevice) {
        // Tried with the caller's casing, since file names on a device may be case-sensitive.
        // Without this source the path is lowered at once.
        if (auto bytes = LoadLuaFromFileOnDevice(relPath)) return bytes;
    } else {
        relPath = Engine::Text::ToLowerAscii(relPath);
    }
    // A file missing from the project folder is no failure; the search goes on in the bundles.
    if (ReadsDirect()) {
        for (const std::string& file : {ProjectLua() + relPath, ProjectLua() + LUA_VERSION + "/" + relPath}) {
            if (!IsFile(file)) continue;
            relPath = file;
            return KResourceModule::ReadAllBytes(file);
        }
    }
    const TextTable& map = BundleConfig::LuaFileMap();
    auto it = map.find(Engine::Text::ToLowerAscii(relPath));
    if (it == map.end()) {
        const std::string versioned = Engine::Text::ToLowerAscii(std::string(LUA_VERSION) + "/" + relPath);
        it = map.find(versioned);
        if (it == map.end()) return std::nullopt;
        relPath = versioned;
    }
    // The part before the first slash names the bundle: a value "battle/x" leads to
    // "lgame/battle". A value without a slash is used whole.
    const std::string bundle = "lgame/" + it->second.substr(0, it->second.find('/'));
    auto& caches = luaBundleInfoCaches();
    auto record = caches.find(bundle);
    // Constructing the record opens the bundle, so this happens for the first file of a bundle and
    // later ones reuse it.
    if (record == caches.end()) record = caches.emplace(bundle, LuaAssetBundleInfo(ReadsDirect(), false, bundle)).first;
    return record->second.GetLuaFile(relPath);
}

std::optional<Engine::Bytes> ResMgr::LoadLuaFromFileOnDevice(const std::string& filePath) {
    const std::string root = KResourceModule::GetAppDataPath() + "/LuaCode/";
    for (const std::string& file : {root + filePath, root + LUA_VERSION + "/" + filePath}) {
        if (!IsFile(file)) continue;
        Engine::Bytes bytes = KResourceModule::ReadAllBytes(file);
        // Cuts a UTF-8 byte order mark, so the bytes begin with the source itself. The size test
        // comes first because a shorter file has no third byte to look at.
        if (bytes.size() >= 3 && bytes[0] == 0xEF && bytes[1] == 0xBB && bytes[2] == 0xBF) {
            bytes.erase(bytes.begin(), bytes.begin() + 3);
        }
        return bytes;
    }
    return std::nullopt;
}

// Expects the path without its extension, unlike GetLuaFile, which takes the file name as given.
bool ResMgr::LuaFileExist(const std::string& relPath) {
    const std::string name = relPath + ".lua";
    if (ReadsDirect()) {
        return IsFile(ProjectLua() + name) || IsFile(ProjectLua() + LUA_VERSION + "/" + name);
    }
    const TextTable& map = BundleConfig::LuaFileMap();
    return map.contains(Engine::Text::ToLowerAscii(name)) ||
           map.contains(Engine::Text::ToLowerAscii(std::string(LUA_VERSION) + "/" + name));
}

}  // namespace Korvane

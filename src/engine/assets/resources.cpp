/*
 * Finds a resource by matching its path against file names without their extension, then reads and
 * decodes it through AssetLoaders. A cache of weak pointers, keyed by the full file path, returns
 * an asset that is still held elsewhere and does not keep it alive itself.
 */
#include "engine/assets/resources.h"

#include <filesystem>
#include <fstream>
#include <map>

#include "core/bytes.h"
#include "engine/assets/asset.h"
#include "engine/assets/asset_loaders.h"
#include "engine/device/device.h"

namespace Engine {

namespace {

namespace fs = std::filesystem;

std::map<std::string, std::weak_ptr<Asset>>& Cache() {
    static std::map<std::string, std::weak_ptr<Asset>> cache;
    return cache;
}

/// The file of `path` whose extension gives `type`, or an empty path.
fs::path FindFile(const std::string& path, std::string_view type, std::string& foundType) {
    const fs::path wanted = fs::path(Resources::Root()) / path;
    std::error_code error;
    // With the error code, a folder that cannot be opened gives an empty range, so the result is
    // "not found".
    for (const auto& item : fs::directory_iterator(wanted.parent_path(), error)) {
        const fs::path& file = item.path();
        if (!item.is_regular_file() || file.stem() != wanted.filename()) continue;
        foundType = AssetLoaders::TypeOfExtension(file.extension().string());
        // With an empty type the first file of a known extension wins, in directory order, which
        // is unspecified.
        if (!foundType.empty() && (type.empty() || foundType == type)) return file;
    }
    return {};
}

}  // namespace

std::string Resources::Root() { return Device::Info().packagePath + "/Resources"; }

std::shared_ptr<Asset> Resources::Load(const std::string& path, std::string_view type) {
    if (path.empty() || path.find("..") != std::string::npos) return nullptr;  // stays inside the package
    std::string foundType;
    const fs::path file = FindFile(path, type, foundType);
    if (file.empty()) return nullptr;
    const std::string key = file.string();
    // An asset that was destroyed while still held is loaded afresh and replaces its cache entry.
    if (auto held = Cache()[key].lock(); held && !held->IsDestroyed()) return held;
    std::ifstream in(file, std::ios::binary);
    const Bytes bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto asset = AssetLoaders::Load(bytes, AssetLoadContext{path, foundType, "Resources", nullptr});
    Cache()[key] = asset;
    return asset;
}

}  // namespace Engine

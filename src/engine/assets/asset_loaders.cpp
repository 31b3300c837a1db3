/*
 * Maps type tags to loader functions and file extensions to tags, and resolves the references one
 * asset makes to another. Load is the way in: it picks the loader by the context's tag, runs it
 * and names the result. A loader receives the same context, and through its Find can load further
 * assets, which come back through Load with a context of their own. The tables are built on first
 * use, so registration works at any point of start-up.
 */
#include "engine/assets/asset_loaders.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "core/format.h"
#include "engine/assets/asset.h"
#include "engine/assets/asset_bundle.h"
#include "engine/assets/bundle_manifest.h"
#include "engine/assets/object_template.h"
#include "engine/assets/resources.h"
#include "engine/assets/text_asset.h"
#include "engine/scene/log.h"

namespace Engine {

namespace {

// Both maps use `std::less<>`, which lets them be searched with a string view without building a
// string.
struct Registry {
    std::map<std::string, AssetLoader, std::less<>> loaders;
    std::map<std::string, std::string, std::less<>> extensions;
    Registry() {
        loaders["text"] = [](ByteSpan bytes, const AssetLoadContext&) -> std::shared_ptr<Asset> {
            return std::make_shared<TextAsset>(Bytes(bytes.begin(), bytes.end()));
        };
        loaders["manifest"] = [](ByteSpan bytes, const AssetLoadContext&) -> std::shared_ptr<Asset> {
            return std::make_shared<AssetBundleManifest>(Json::Parse(AsText(bytes)));
        };
        // The tree is checked before its references are resolved, and the template then takes over
        // both the tree and the assets found. An exception from any of these steps ends in Load.
        loaders["template"] = [](ByteSpan bytes, const AssetLoadContext& context) -> std::shared_ptr<Asset> {
            Json root = Json::Parse(AsText(bytes));
            ObjectTree::Check(root);
            AssetRefs assets = ObjectTree::ResolveAssets(root, context);
            return std::make_shared<ObjectTemplate>(std::move(root), std::move(assets));
        };
        for (const char* ext : {".txt", ".json", ".bytes", ".lua", ".xml", ".csv", ".html", ".yaml"}) {
            extensions[ext] = "text";
        }
    }
};

Registry& Loaders() {
    static Registry registry;
    return registry;
}

}  // namespace

namespace {

// The cast to unsigned char matters: `std::tolower` is undefined for negative values, which bytes
// above 127 would be where char is signed.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

/// The asset of a content path ("ui/icons/sword"): the entry named by its last segment in the
/// loaded bundle that its folder names (the file ".../ui/icons").
std::shared_ptr<Asset> FindByContentPath(std::string_view path, std::string_view type) {
    const size_t slash = path.rfind('/');
    if (slash == std::string_view::npos || slash + 1 == path.size()) return nullptr;
    // For "UI/Icons/sword" the folder is "/ui/icons" and the name "sword". The leading slash makes
    // the match start at a whole segment: "/data/ui/icons" fits, "/data/gui/icons" does not. Only
    // the folder ignores case; the name is compared exactly.
    const std::string folder = "/" + Lower(path.substr(0, slash));
    const std::string name(path.substr(slash + 1));
    for (const auto& bundle : AssetBundle::GetAllLoadedAssetBundles()) {
        if (Lower(bundle->Path()).ends_with(folder) && bundle->Contains(name)) return bundle->LoadAsset(name, type);
    }
    return nullptr;
}

}  // namespace

// The asset's own bundle is special: if it has the name but yields no asset, for example because
// the type differs, the search goes on. The first other bundle that has the name settles the
// result, even when that is none.
std::shared_ptr<Asset> AssetLoadContext::Find(const std::string& path, std::string_view type) const {
    if (bundle && bundle->Contains(path)) {
        if (auto asset = bundle->LoadAsset(path, type)) return asset;
    }
    for (const auto& other : AssetBundle::GetAllLoadedAssetBundles()) {
        if (other.get() != bundle && other->Contains(path)) return other->LoadAsset(path, type);
    }
    if (auto asset = FindByContentPath(path, type)) return asset;
    return Resources::Load(path, type);
}

void AssetLoaders::Register(const std::string& type, AssetLoader loader) {
    Loaders().loaders[type] = std::move(loader);
}

void AssetLoaders::RegisterExtension(const std::string& extension, const std::string& type) {
    Loaders().extensions[extension] = type;
}

// The pointer stays valid as other tags are added, since map nodes do not move. Registering the
// same tag again replaces the function it points to.
const AssetLoader* AssetLoaders::Find(std::string_view type) {
    auto& loaders = Loaders().loaders;
    auto it = loaders.find(type);
    return it == loaders.end() ? nullptr : &it->second;
}

// An unknown extension gives an empty string. The comparison is exact, including the dot and the
// case of the letters.
std::string AssetLoaders::TypeOfExtension(std::string_view extension) {
    auto& extensions = Loaders().extensions;
    auto it = extensions.find(extension);
    return it == extensions.end() ? std::string() : it->second;
}

std::shared_ptr<Asset> AssetLoaders::Load(ByteSpan bytes, const AssetLoadContext& context) {
    const AssetLoader* loader = Find(context.type);
    if (!loader) {
        Debug::LogError(
            Format("Asset {0} of {1}: no loader for type '{2}'", context.name, context.source, context.type));
        return nullptr;
    }
    // Turning exceptions into a logged none lets one bad asset fail alone, so loading a whole
    // bundle goes on with the next entry. A loader that itself returns none passes through without
    // a log line.
    try {
        std::shared_ptr<Asset> asset = (*loader)(bytes, context);
        if (asset) asset->SetName(context.name);
        return asset;
    } catch (const std::exception& error) {
        Debug::LogError(Format("Asset {0} of {1} failed to load: {2}", context.name, context.source, error.what()));
        return nullptr;
    }
}

}  // namespace Engine

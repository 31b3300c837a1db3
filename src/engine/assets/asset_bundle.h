#pragma once
/// A bundle of assets in one file, opened at a byte offset. Opening reads the index only; each
/// asset is read and decoded when first loaded, then kept until the bundle is unloaded. A bundle
/// stays loaded until `Unload`, whoever holds it; unloading with its objects destroys them.
/// A path may be a plain path or the package's "jar:file://<package>!/assets/..." address.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/assets/async_operation.h"
#include "engine/assets/bundle_format.h"

namespace Engine {

class AssetBundleCreateRequest;
class AssetBundleRequest;

class AssetBundle : public Asset {
public:
    explicit AssetBundle(BundleIndex index);

    /// The opened bundle, or none after logging an error that names it. A non-zero `crc` must
    /// equal the bundle's CRC.
    static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path, uint32_t crc = 0, uint64_t offset = 0);
    /// Reads the index on a worker thread.
    static std::shared_ptr<AssetBundleCreateRequest> LoadFromFileAsync(const std::string& path, uint32_t crc = 0,
                                                                       uint64_t offset = 0);
    static std::vector<std::shared_ptr<AssetBundle>> GetAllLoadedAssetBundles();
    static void UnloadAllAssetBundles(bool unloadAllObjects);

    /// The asset named `name` whose type tag is `type` (any when empty), or none.
    std::shared_ptr<Asset> LoadAsset(const std::string& name, std::string_view type = {});
    /// The first asset named `name` that is a T.
    template <class T>
    std::shared_ptr<T> LoadAsset(const std::string& name) {
        return std::static_pointer_cast<T>(
            LoadAssetWhere(name, [](const Asset& asset) { return dynamic_cast<const T*>(&asset) != nullptr; }));
    }
    /// The first asset named `name` that `accepts` takes; entries are decoded in index order.
    std::shared_ptr<Asset> LoadAssetWhere(const std::string& name, const std::function<bool(const Asset&)>& accepts);
    std::shared_ptr<AssetBundleRequest> LoadAssetAsync(const std::string& name, std::string_view type = {});
    std::vector<std::shared_ptr<Asset>> LoadAllAssets(std::string_view type = {});
    std::shared_ptr<AssetBundleRequest> LoadAllAssetsAsync(std::string_view type = {});

    std::vector<std::string> GetAllAssetNames() const;
    std::vector<std::string> GetAllScenePaths() const;
    bool Contains(std::string_view name) const;
    bool isStreamedSceneAssetBundle() const { return (index_.flags & BundleFormat::kStreamedScenes) != 0; }
    bool IsLoaded() const { return loaded_; }
    uint32_t Crc() const { return index_.crc; }
    const std::string& Path() const { return index_.path; }
    /// The index as opened; it never changes, so workers may read it.
    const BundleIndex& Index() const { return index_; }
    /// The raw bytes of the entry named `name` with tag `type`, for loaders of whole scenes.
    std::optional<Bytes> ReadEntry(std::string_view name, std::string_view type) const;

    /// Forgets the bundle's assets; with `unloadAllLoadedObjects` they are destroyed too, and
    /// scripts holding them see destroyed objects.
    void Unload(bool unloadAllLoadedObjects);

private:
    friend class AssetBundleRequest;
    std::vector<size_t> EntriesNamed(std::string_view name, std::string_view type = {}) const;
    std::shared_ptr<Asset> LoadEntry(size_t entry);
    std::shared_ptr<Asset> Decode(size_t entry, const BundleEntryResult& read);

    BundleIndex index_;
    std::vector<std::shared_ptr<Asset>> loadedAssets_;  // by entry
    bool loaded_ = true;
};

/// An asynchronous open. Reading `assetBundle` before it is done finishes it at once.
class AssetBundleCreateRequest : public AsyncOperation {
public:
    AssetBundleCreateRequest(std::string path, uint32_t crc, uint64_t offset);
    std::shared_ptr<AssetBundle> assetBundle();

private:
    friend class AssetBundle;
    void Complete() override;
    std::string path_;
    std::shared_ptr<BundleIndexResult> result_ = std::make_shared<BundleIndexResult>();
    std::shared_ptr<AssetBundle> bundle_;
};

/// An asynchronous load of one asset or of all assets: the bytes are read on a worker thread and
/// decoded on the main thread. Reading `asset` or `allAssets` before it is done finishes it.
class AssetBundleRequest : public AsyncOperation {
public:
    AssetBundleRequest(std::shared_ptr<AssetBundle> bundle, std::vector<size_t> entries);
    std::shared_ptr<Asset> asset();
    std::vector<std::shared_ptr<Asset>> allAssets();

private:
    friend class AssetBundle;
    void Start();
    void Complete() override;
    std::shared_ptr<AssetBundle> bundle_;
    std::vector<size_t> entries_;
    std::shared_ptr<std::vector<BundleEntryResult>> reads_ = std::make_shared<std::vector<BundleEntryResult>>();
    std::vector<std::shared_ptr<Asset>> assets_;
};

/// The plain file path of a path or a package address ("jar:file://<package>!/assets/<rel>"
/// -> "<package>/<rel>", "file://<path>" -> "<path>").
std::string ResolvePackagePath(std::string_view path);

}  // namespace Engine

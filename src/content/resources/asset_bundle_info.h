#pragma once
/// The record of one asset bundle: where its file lies and at which offset its data starts, how
/// many holders it has, and its loading state. It opens its bundle synchronously or
/// asynchronously after its dependencies, fetches a bundle delivered on demand, loads assets out
/// of the open bundle, and unloads it with its dependencies. Main thread only.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "core/cancellation.h"
#include "core/enum.h"
#include "core/task.h"
#include "core/time.h"
#include "engine/assets/asset_bundle.h"

namespace Engine::Web {
class Request;
}

namespace Korvane {

KORVANE_ENUM(BundleState, int32_t, Fresh = 0, ErrorPath = 1, Loading = 2, Downloading = 3, Downloaded = 4, Loaded = 5,
             Released = 6);

class AssetBundleInfo;
template <class T>
class AssetInfo;

/// An asset record made from a bundle; it leaves the asset tables when its bundle unloads.
class ICachedAsset {
public:
    virtual ~ICachedAsset() = default;
    virtual void DelFromCache() = 0;
    virtual void AddToCache() = 0;
};

/// The dependency passes of a bundle record, through the manifest.
class IDependencyLoader {
public:
    virtual ~IDependencyLoader() = default;
    virtual void LoadBundleDependency(AssetBundleInfo& record) = 0;
    virtual void ReleaseBundleDependency(AssetBundleInfo& record) = 0;
    virtual Engine::Task<void> LoadBundleDependencyAsync(std::shared_ptr<AssetBundleInfo> record) = 0;
};

/// What a bundle record reaches its manager through. The asset tables, the other half, are
/// static per asset type (`ResMgr::CommitAddAssetCache<T>`), so they need no virtual door.
class IAssetBundleSource : public IDependencyLoader {};

class AssetBundleInfo : public std::enable_shared_from_this<AssetBundleInfo> {
public:
    /// The scripts' fetch of an on-demand bundle: it places the file at `devicePath` and then sets
    /// `state` to Downloaded, or to ErrorPath after a failure.
    using RequestDownLoadFunc = std::function<void(const std::string& bundleName, std::shared_ptr<AssetBundleInfo>)>;

    AssetBundleInfo(std::string bundlePath, std::string dirName, Engine::CancellationToken cancelToken,
                    std::weak_ptr<IAssetBundleSource> dataSource = {});
    AssetBundleInfo(const AssetBundleInfo&) = delete;
    AssetBundleInfo& operator=(const AssetBundleInfo&) = delete;

    /// On-demand bundles are fetched through the scripts; false selects the built-in download.
    static bool& luaLoadDynamicRes();
    static bool& verboseLog();

    bool isReadDirect() const { return _isReadDirect; }
    void setIsReadDirect(bool value);
    bool useStreaming() const { return _useStreaming; }
    void setUseStreaming(bool value);
    /// UTC time at which the count last fell to zero, which is all the release reads it for; the
    /// earliest time before that. It may lag the precise clock by a tick of the coarse one.
    Engine::DateTime LastUseTime() const { return Engine::DateTime::FromUnixMicros(_lastUseMicros, false); }
    bool Loaded() const { return state == BundleState::Loaded; }
    bool Released() const { return state == BundleState::Released; }
    bool IsInUse() const { return refCount > 0; }

    void UpdatePath();
    void RetainAssetInfo() { Count(1); }
    void RetainDep() { Count(1); }
    void ReleaseAssetInfo() { Count(-1); }
    void ReleaseDep() { Count(-1); }

    void LoadBundle(bool fromDep = false);
    Engine::Task<void> LoadBundleAsync(bool fromDep = false);
    void LoadBundleFromFresh();
    void UpdateState(std::shared_ptr<Engine::AssetBundle> bundle, bool fromAsync = false);
    Engine::Task<void> DownloadBundleAsync();
    Engine::Task<void> DownloadBundleAsync_Old();

    /// Under the name that `AssetName` derives from the path; none unless Loaded.
    template <class T>
    std::shared_ptr<T> LoadAsset(const std::string& name);
    template <class T>
    Engine::Task<std::shared_ptr<T>> LoadAssetAsync(std::string name);
    void LoadAllAssets();
    Engine::Task<void> LoadAllAssetsAsync();
    /// The asset's name inside the bundle: the file name without extension of the path below the
    /// catalogued directory.
    std::string AssetName(const std::string& path) const;
    /// Appends an asset record to this bundle's list and, with a manager, to its table.
    void AddCachedAsset(const std::shared_ptr<ICachedAsset>& asset);
    /// A new asset record of this bundle, count 1 (defined in asset_info.h).
    template <class T>
    std::shared_ptr<AssetInfo<T>> CreateAssetInfo(const std::string& name);

    void Release(bool Unload = false);
    void UnloadBundle();
    void UnloadDependency();
    void ResetState();

    const Engine::CancellationToken& cancelToken() const { return _cancelToken; }
    bool HasSource() const { return !_dataSource.expired(); }

    bool isDynamic = false;
    std::string realPath;
    std::optional<std::string> devicePath;
    int32_t refCount = 0;
    BundleState state = BundleState::Fresh;
    std::shared_ptr<Engine::AssetBundle> ab;
    uint64_t bundleOffset = 0;
    std::string bundleName;
    std::optional<std::string> downloadPath;
    std::shared_ptr<Engine::AssetBundleCreateRequest> bundleRequest;
    std::shared_ptr<Engine::Web::Request> downloadingRequest;
    std::vector<std::shared_ptr<ICachedAsset>> CachedAsset;

private:
    void Count(int delta);
    Engine::Task<void> OpenAsync();
    Engine::Task<void> FetchThroughScripts();
    Engine::Task<void> FetchBuiltIn();
    /// Waits for the state to leave `waiting`, then passes on a failure of the load it waited for.
    Engine::Task<void> WaitWhile(BundleState waiting);
    void FinishAfterOpen(const std::shared_ptr<Engine::AssetBundle>& opened);

    bool _isReadDirect = false;
    bool _useStreaming = false;
    Engine::CancellationToken _cancelToken;
    std::weak_ptr<IAssetBundleSource> _dataSource;
    int64_t _lastUseMicros = Engine::DateTime::MinValue().UnixMicros();
    std::exception_ptr _loadFailure;  // of a failed asynchronous load; its waiters end with it too
};

template <class T>
std::shared_ptr<T> AssetBundleInfo::LoadAsset(const std::string& name) {
    if (state != BundleState::Loaded || !ab || !ab->IsLoaded() || ab->isStreamedSceneAssetBundle()) return nullptr;
    if constexpr (std::is_same_v<T, Engine::Asset>) {
        return ab->LoadAsset(AssetName(name));
    } else {
        return ab->LoadAsset<T>(AssetName(name));
    }
}

template <class T>
Engine::Task<std::shared_ptr<T>> AssetBundleInfo::LoadAssetAsync(std::string name) {
    auto self = shared_from_this();
    if (state != BundleState::Loaded || !ab || !ab->IsLoaded()) co_return nullptr;
    auto request = ab->LoadAssetAsync(AssetName(name));
    auto done = Engine::Until([&request] { return request->isDone(); }, &_cancelToken);
    co_await done;
    co_return std::dynamic_pointer_cast<T>(request->asset());
}

}  // namespace Korvane

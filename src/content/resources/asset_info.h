#pragma once
/// One asset of one type inside one bundle, and the per-type tables of these records keyed by
/// the asset path exactly as the caller wrote it. Every get through the resource manager takes a
/// reference on the record; the step of its count from 0 to 1 takes a reference on the bundle and
/// the step back gives it back. Main thread only.
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include <absl/container/flat_hash_map.h>

#include "content/resources/asset_bundle_info.h"
#include "content/resources/res_mgr.h"
#include "core/enum.h"
#include "core/error.h"
#include "core/format.h"
#include "core/task.h"

namespace Korvane {

KORVANE_ENUM(AssetState, int32_t, Fresh = 0, Loading = 1, Loaded = 2, Error = 3, Released = 4);

namespace AssetRecords {
/// Lets `ClearAssetCache` reach the table of every asset type that has been used.
void RegisterTable(void (*clear)());
void LogLoadFailed(const std::string& name);
void LogOverRelease(const std::string& name, uint32_t asked, uint32_t held);
void LogReleaseCount(uint32_t count);
void LogMissing(const std::string& name);
void Trace(std::string_view format, const std::string& name);
void TraceResult(const std::string& name, const std::string& asset);
}  // namespace AssetRecords

/// The record table of one asset type: path -> record.
template <class T>
struct SAssetDict {
    using Table = absl::flat_hash_map<std::string, std::shared_ptr<AssetInfo<T>>>;
    static Table& Loaded() {
        static Table table = [] {
            AssetRecords::RegisterTable([] { Loaded().clear(); });
            return Table();
        }();
        return table;
    }
};

template <class T>
class AssetInfo : public ICachedAsset, public std::enable_shared_from_this<AssetInfo<T>> {
public:
    AssetInfo(std::string name, std::weak_ptr<AssetBundleInfo> bundle)
        : assetName(std::move(name)), parent(std::move(bundle)), bundle_(parent.lock().get()) {}

    std::shared_ptr<T> GetAsset() {
        if (state != AssetState::Fresh) RetainAsset();
        if (state == AssetState::Loaded || state == AssetState::Error || state == AssetState::Released) return asset;
        auto bundle = parent.lock();
        UpdateState(bundle ? bundle->template LoadAsset<T>(assetName) : nullptr);
        return asset;
    }

    Engine::Task<std::shared_ptr<T>> GetAssetAsync() {
        auto self = this->shared_from_this();
        if (state != AssetState::Fresh) {
            RetainAsset();
            if (state == AssetState::Loading) {
                auto wait = Engine::Until([this] { return state != AssetState::Loading; });
                co_await wait;
                if (state == AssetState::Error && failure) std::rethrow_exception(failure);
            }
            co_return asset;
        }
        state = AssetState::Loading;
        failure = nullptr;
        std::shared_ptr<T> result;
        try {
            if (auto bundle = parent.lock()) {
                auto load = bundle->template LoadAssetAsync<T>(assetName);
                bundle.reset();
                result = co_await load;
            }
        } catch (...) {
            // Leave Loading, so that those waiting for this load end with its failure.
            if (state == AssetState::Loading) {
                state = AssetState::Error;
                failure = std::current_exception();
            }
            throw;
        }
        if (state == AssetState::Loading || (!Present(asset) && Present(result))) UpdateState(result);
        co_return asset;
    }

    void RetainAsset() {
        if (refCount++ == 0) {
            if (AssetBundleInfo* bundle = Bundle()) bundle->RetainAssetInfo();
        }
    }

    /// Releasing more than is held stops at 0, so the bundle reference still comes back once.
    void ReleaseAsset(uint32_t n = 1) {
        if (n > refCount) {
            AssetRecords::LogOverRelease(assetName, n, refCount);
            n = refCount;
        }
        if (n == 0) return;
        refCount -= n;
        if (ResMgr::LogVerbose()) AssetRecords::LogReleaseCount(refCount);
        if (refCount == 0) {
            if (AssetBundleInfo* bundle = Bundle()) bundle->ReleaseAssetInfo();
        }
    }

    void UpdateState(std::shared_ptr<T> loaded) {
        asset = std::move(loaded);
        if (!Present(asset)) {
            state = AssetState::Error;
            AssetRecords::LogLoadFailed(assetName);
        } else {
            state = AssetState::Loaded;
        }
    }

    void DelFromCache() override { ResMgr::CommitDelAssetCache<T>(assetName, this); }
    void AddToCache() override { ResMgr::CommitAddAssetCache<T>(assetName, this->shared_from_this()); }

    std::shared_ptr<T> asset;
    AssetState state = AssetState::Fresh;
    std::string assetName;
    uint32_t refCount = 1;
    std::weak_ptr<AssetBundleInfo> parent;
    std::exception_ptr failure;

private:
    static bool Present(const std::shared_ptr<T>& a) { return a && !a->IsDestroyed(); }
    /// The bundle record while it lives, without the atomic steps of locking `parent`: records
    /// are main-thread only, so nothing can end it between the look and the use.
    AssetBundleInfo* Bundle() const { return parent.expired() ? nullptr : bundle_; }

    AssetBundleInfo* bundle_;  // what `parent` points to; neither changes after construction
};

template <class T>
std::shared_ptr<AssetInfo<T>> AssetBundleInfo::CreateAssetInfo(const std::string& name) {
    auto record = std::make_shared<AssetInfo<T>>(name, weak_from_this());
    AddCachedAsset(record);
    return record;
}

template <class T>
std::shared_ptr<AssetInfo<T>> ResMgr::GetAssetInfo(const std::string& name) {
    auto& table = SAssetDict<T>::Loaded();
    auto it = table.find(name);
    return it == table.end() ? nullptr : it->second;
}

template <class T>
std::shared_ptr<T> ResMgr::GetAsset(const std::string& name) {
    auto& table = SAssetDict<T>::Loaded();
    if (auto it = table.find(name); it != table.end()) {
        if (it->second->state != AssetState::Fresh) return it->second->GetAsset();
        return GetAssetMadeByPendingLoad(it->second);
    }
    auto bundle = LoadBundle(name);
    if (!bundle) {
        AssetRecords::LogMissing(name);
        return nullptr;
    }
    if (bundle->ab && bundle->ab->IsLoaded() && bundle->ab->isStreamedSceneAssetBundle()) return nullptr;
    auto it = table.find(name);
    auto record = it != table.end() ? it->second : bundle->CreateAssetInfo<T>(name);
    return record->GetAsset();
}

template <class T>
std::shared_ptr<T> ResMgr::GetAssetMadeByPendingLoad(std::shared_ptr<AssetInfo<T>> record) {
    // Finishing the bundle's open takes no bundle reference: the record holds one already.
    if (auto bundle = record->parent.lock(); bundle && !bundle->Loaded() && !bundle->Released()) {
        bundle->LoadBundle(false);
        bundle->ReleaseAssetInfo();
    }
    // Not retained here: the asynchronous get retains the record once it finds it loaded.
    return record->GetAsset();
}

template <class T>
Engine::Task<std::shared_ptr<T>> ResMgr::GetAssetAsync(std::string name) {
    auto self = shared_from_this();
    using AssetRecords::Trace;
    Trace(" ab ResMgr.GetAssetAsync: {0}, {1}", name);
    auto bundle = GetAssetBundleInfo(name);
    if (!bundle) {
        Trace(" ab ResMgr.GetAssetAsync: load bundle error info == null {0}, {1}", name);
        co_return nullptr;
    }
    auto record = GetAssetInfo<T>(name);
    if (record && bundle->Loaded()) {
        Trace(" ab ResMgr.GetAssetAsync: has asset info {0}, {1}", name);
        auto get = record->GetAssetAsync();
        auto asset = co_await get;
        co_return asset;
    }
    if (!record) record = bundle->CreateAssetInfo<T>(name);
    Trace(" ab ResMgr.GetAssetAsync: need to load bundle for asset: {0}, {1}", name);
    auto load = bundle->LoadBundleAsync(false);
    co_await load;
    if (bundle->Released()) {
        Trace(" ab ResMgr.GetAssetAsync: info.Released: {0}, {1}", name);
        co_return nullptr;
    }
    Trace(" ab ResMgr.GetAssetAsync: before GetAssetAsync:  {0}, {1}", name);
    auto get = record->GetAssetAsync();
    auto asset = co_await get;
    if (asset && asset->IsDestroyed()) {
        // Another get loaded the record and gave it back while this one waited, and its bundle
        // was unloaded meanwhile: the record has left its table, so start over.
        auto again = GetAssetAsync<T>(std::move(name));
        auto reloaded = co_await again;
        co_return reloaded;
    }
    if (LogVerbose()) AssetRecords::TraceResult(name, asset ? asset->Name() : std::string("null"));
    co_return asset;
}

template <class T>
void ResMgr::CommitAddAssetCache(const std::string& name, std::shared_ptr<AssetInfo<T>> asset) {
    if (!SAssetDict<T>::Loaded().emplace(name, std::move(asset)).second) {
        throw Engine::InvalidOperationError("The asset table already holds " + name);
    }
}

template <class T>
void ResMgr::CommitDelAssetCache(const std::string& name, const AssetInfo<T>* asset) {
    auto& table = SAssetDict<T>::Loaded();
    if (auto it = table.find(name); it != table.end() && it->second.get() == asset) table.erase(it);
}

template <class T>
void ResMgr::ReleaseAssetByName(const std::string& name, uint32_t refCount) {
    auto& table = SAssetDict<T>::Loaded();
    if (auto it = table.find(name); it != table.end()) it->second->ReleaseAsset(refCount);
}

}  // namespace Korvane

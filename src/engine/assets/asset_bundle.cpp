/*
 * Opens bundle files, keeps the list of loaded ones, and turns their entries into assets on
 * demand. Both ways of opening, direct and asynchronous, end in the same helper, which adds the
 * bundle to that list; Unload takes it out again. Loads pick entry numbers from the index, then
 * return the cached asset of that number or read and decode the bytes. An asynchronous load does
 * the reading on a worker and leaves decoding and the cache to the main thread. The list and the
 * caches have no lock, so only the main thread may touch them.
 */
#include "engine/assets/asset_bundle.h"

#include <algorithm>

#include "core/format.h"
#include "engine/assets/asset_loaders.h"
#include "engine/scene/log.h"

namespace Engine {

namespace {

/// The loaded bundles, in the order they were opened; they own their bundles until unloaded.
std::vector<std::shared_ptr<AssetBundle>>& Loaded() {
    static std::vector<std::shared_ptr<AssetBundle>> bundles;
    return bundles;
}

// Moves the index out of `result`, so a result can be opened once. The bundle is named after the
// path the caller gave, while its Path() is the resolved file path. There is no check for a bundle
// already open: opening a file twice gives two bundles with separate caches.
std::shared_ptr<AssetBundle> Open(const std::string& path, BundleIndexResult& result) {
    if (!result.index) {
        Debug::LogError(Format("Bundle {0} cannot be opened: {1}", path, result.error));
        return nullptr;
    }
    auto bundle = std::make_shared<AssetBundle>(std::move(*result.index));
    bundle->SetName(path);
    Loaded().push_back(bundle);
    return bundle;
}

}  // namespace

// After the prefixes are gone, "/p.pkg!/assets/ui/a" splits at "!/assets" into "/p.pkg" and
// "/ui/a" and gives "/p.pkg/ui/a". Without that marker the rest is returned as it stands, so a
// plain path passes through unchanged.
std::string ResolvePackagePath(std::string_view path) {
    constexpr std::string_view kJar = "jar:";
    constexpr std::string_view kFile = "file://";
    constexpr std::string_view kAssets = "!/assets";
    if (path.starts_with(kJar)) path.remove_prefix(kJar.size());
    if (path.starts_with(kFile)) path.remove_prefix(kFile.size());
    const size_t bang = path.find(kAssets);
    if (bang == std::string_view::npos) return std::string(path);
    std::string_view rest = path.substr(bang + kAssets.size());
    if (!rest.empty() && rest.front() != '/') return std::string(path);  // "!/assetsX" is an ordinary name
    return std::string(path.substr(0, bang)) + std::string(rest);
}

// The cache is sized from `index_`, not from the parameter, which has been moved from by then.
// This relies on `index_` being declared before `loadedAssets_`.
AssetBundle::AssetBundle(BundleIndex index) : index_(std::move(index)), loadedAssets_(index_.entries.size()) {}

std::shared_ptr<AssetBundle> AssetBundle::LoadFromFile(const std::string& path, uint32_t crc, uint64_t offset) {
    BundleIndexResult result = ReadBundleIndex(ResolvePackagePath(path), offset, crc);
    return Open(path, result);
}

std::shared_ptr<AssetBundleCreateRequest> AssetBundle::LoadFromFileAsync(const std::string& path, uint32_t crc,
                                                                         uint64_t offset) {
    auto request = std::make_shared<AssetBundleCreateRequest>(path, crc, offset);
    // The closure shares the result cell and copies everything else, so the worker does not reach
    // into the request. Open runs later, in Complete, because it changes the list of loaded
    // bundles.
    request->StartWork([result = request->result_, file = ResolvePackagePath(path), crc, offset] {
        *result = ReadBundleIndex(file, offset, crc);
    });
    return request;
}

std::vector<std::shared_ptr<AssetBundle>> AssetBundle::GetAllLoadedAssetBundles() { return Loaded(); }

void AssetBundle::UnloadAllAssetBundles(bool unloadAllObjects) {
    // A copy of the list, because each Unload erases its bundle from the original while this loop
    // runs. The copy also keeps each bundle alive through its own Unload.
    const auto bundles = Loaded();
    for (const auto& bundle : bundles)
        bundle->Unload(unloadAllObjects);
}

// Entry numbers in index order; several entries may share a name and differ by type. An unloaded
// bundle and a streamed-scene bundle give an empty list, which makes the loads built on it find
// nothing.
std::vector<size_t> AssetBundle::EntriesNamed(std::string_view name, std::string_view type) const {
    std::vector<size_t> found;
    if (!loaded_ || isStreamedSceneAssetBundle()) return found;
    for (size_t i = 0; i < index_.entries.size(); ++i) {
        const BundleEntry& e = index_.entries[i];
        if (e.name == name && (type.empty() || e.type == type)) found.push_back(i);
    }
    return found;
}

// Shared by the direct and the asynchronous load, which differ only in where `read` was made. A
// failed read or load leaves the cache slot null, so the next request for the entry tries again.
std::shared_ptr<Asset> AssetBundle::Decode(size_t entry, const BundleEntryResult& read) {
    const BundleEntry& e = index_.entries[entry];
    if (!read.bytes) {
        Debug::LogError(Format("Asset {0} of bundle {1} cannot be read: {2}", e.name, Name(), read.error));
        return nullptr;
    }
    AssetLoadContext context{e.name, e.type, Name(), this};
    loadedAssets_[entry] = AssetLoaders::Load(*read.bytes, context);
    return loadedAssets_[entry];
}

std::shared_ptr<Asset> AssetBundle::LoadEntry(size_t entry) {
    if (loadedAssets_[entry]) return loadedAssets_[entry];
    return Decode(entry, ReadBundleEntry(index_, index_.entries[entry]));
}

std::shared_ptr<Asset> AssetBundle::LoadAsset(const std::string& name, std::string_view type) {
    const std::vector<size_t> entries = EntriesNamed(name, type);
    // Only the first match is tried: if it cannot be decoded the result is none, even when a later
    // entry has the same name.
    return entries.empty() ? nullptr : LoadEntry(entries.front());
}

std::shared_ptr<Asset> AssetBundle::LoadAssetWhere(const std::string& name,
                                                   const std::function<bool(const Asset&)>& accepts) {
    for (size_t i : EntriesNamed(name)) {
        // The test needs the decoded object, so entries that are turned down have been decoded too
        // and stay in the cache. One that fails to load is skipped and the search goes on.
        if (auto asset = LoadEntry(i); asset && accepts(*asset)) return asset;
    }
    return nullptr;
}

std::vector<std::shared_ptr<Asset>> AssetBundle::LoadAllAssets(std::string_view type) {
    std::vector<std::shared_ptr<Asset>> assets;
    if (!loaded_ || isStreamedSceneAssetBundle()) return assets;
    for (size_t i = 0; i < index_.entries.size(); ++i) {
        if (!type.empty() && index_.entries[i].type != type) continue;
        if (auto asset = LoadEntry(i)) assets.push_back(std::move(asset));
    }
    return assets;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAssetAsync(const std::string& name, std::string_view type) {
    std::vector<size_t> entries = EntriesNamed(name, type);
    // Keeps the first match only, so the request picks the same entry as LoadAsset. With no match
    // the request still runs and completes with no asset.
    if (entries.size() > 1) entries.resize(1);
    auto request = std::make_shared<AssetBundleRequest>(std::static_pointer_cast<AssetBundle>(shared_from_this()),
                                                        std::move(entries));
    // Start is a separate call because StartWork takes a weak pointer to the request, and that is
    // empty until a shared pointer owns it.
    request->Start();
    return request;
}

std::shared_ptr<AssetBundleRequest> AssetBundle::LoadAllAssetsAsync(std::string_view type) {
    std::vector<size_t> entries;
    if (loaded_ && !isStreamedSceneAssetBundle()) {
        for (size_t i = 0; i < index_.entries.size(); ++i) {
            if (type.empty() || index_.entries[i].type == type) entries.push_back(i);
        }
    }
    auto request = std::make_shared<AssetBundleRequest>(std::static_pointer_cast<AssetBundle>(shared_from_this()),
                                                        std::move(entries));
    request->Start();
    return request;
}

// Lists every entry whatever its type, with repeated names kept, and still answers after Unload,
// since the index stays.
std::vector<std::string> AssetBundle::GetAllAssetNames() const {
    std::vector<std::string> names;
    if (isStreamedSceneAssetBundle()) return names;
    for (const BundleEntry& e : index_.entries)
        names.push_back(e.name);
    return names;
}

std::vector<std::string> AssetBundle::GetAllScenePaths() const {
    std::vector<std::string> names;
    for (const BundleEntry& e : index_.entries) {
        if (e.type == "scene") names.push_back(e.name);
    }
    return names;
}

bool AssetBundle::Contains(std::string_view name) const {
    return loaded_ && std::any_of(index_.entries.begin(), index_.entries.end(),
                                  [&](const BundleEntry& e) { return e.name == name; });
}

// Reads the file anew on each call and bypasses the asset cache. Unlike the asset loads it also
// works on streamed-scene bundles. The first entry matching both name and type decides: if its
// read fails, the result is none.
std::optional<Bytes> AssetBundle::ReadEntry(std::string_view name, std::string_view type) const {
    for (const BundleEntry& e : index_.entries) {
        if (!loaded_ || e.name != name || e.type != type) continue;
        BundleEntryResult read = ReadBundleEntry(index_, e);
        if (!read.bytes)
            Debug::LogError(Format("Entry {0} of bundle {1} cannot be read: {2}", name, Name(), read.error));
        return std::move(read.bytes);
    }
    return std::nullopt;
}

// A second call does nothing. Without `unloadAllLoadedObjects` the assets live on for whoever
// holds them, and only the cache lets go.
void AssetBundle::Unload(bool unloadAllLoadedObjects) {
    if (!loaded_) return;
    loaded_ = false;
    if (unloadAllLoadedObjects) {
        for (const auto& asset : loadedAssets_) {
            if (asset) asset->MarkDestroyed();
        }
    }
    // Slots are nulled rather than removed, so entry numbers held by a pending request remain
    // valid indices.
    loadedAssets_.assign(loadedAssets_.size(), nullptr);
    auto& loaded = Loaded();
    // This has to stay the last step: the list may hold the last reference to the bundle, and
    // erasing it then destroys the object.
    std::erase_if(loaded, [this](const auto& b) { return b.get() == this; });
}

// Only the path is kept, for Open to log and to name the bundle; the CRC and offset travel in the
// worker's closure.
AssetBundleCreateRequest::AssetBundleCreateRequest(std::string path, uint32_t, uint64_t) : path_(std::move(path)) {}

std::shared_ptr<AssetBundle> AssetBundleCreateRequest::assetBundle() {
    FinishNow();
    return bundle_;
}

void AssetBundleCreateRequest::Complete() { bundle_ = Open(path_, *result_); }

AssetBundleRequest::AssetBundleRequest(std::shared_ptr<AssetBundle> bundle, std::vector<size_t> entries)
    : bundle_(std::move(bundle)), entries_(std::move(entries)) {}

// Copies what the worker needs while still on the main thread: the wanted entries, the file path
// and the start of the data. The bundle may then be used or unloaded during the reads.
void AssetBundleRequest::Start() {
    std::vector<std::optional<BundleEntry>> wanted;
    for (size_t i : entries_) {
        // Entries already decoded need no read.
        wanted.push_back(bundle_->loadedAssets_[i] ? std::nullopt : std::optional(bundle_->index_.entries[i]));
    }
    // Sized before the worker starts; the worker fills the slots in place, and Complete looks at
    // them only after the worker has been joined.
    reads_->resize(wanted.size());
    StartWork([reads = reads_, index = BundleIndex{bundle_->index_.path, bundle_->index_.dataStart, 0, 0, {}},
               wanted = std::move(wanted)] {
        for (size_t i = 0; i < wanted.size(); ++i) {
            if (wanted[i]) (*reads)[i] = ReadBundleEntry(index, *wanted[i]);
        }
    });
}

// An entry loaded by other means since Start is taken from the cache and its bytes are dropped. A
// slot left unread by Start was cached then, and only Unload clears the cache, so the loaded check
// ends the loop before an unread slot could be decoded. Failed entries are left out, so positions
// in `assets_` need not match `entries_`.
void AssetBundleRequest::Complete() {
    for (size_t i = 0; i < entries_.size(); ++i) {
        const size_t entry = entries_[i];
        if (!bundle_->IsLoaded()) break;
        auto& cached = bundle_->loadedAssets_[entry];
        std::shared_ptr<Asset> asset = cached ? cached : bundle_->Decode(entry, (*reads_)[i]);
        if (asset) assets_.push_back(std::move(asset));
    }
}

std::shared_ptr<Asset> AssetBundleRequest::asset() {
    FinishNow();
    return assets_.empty() ? nullptr : assets_.front();
}

std::vector<std::shared_ptr<Asset>> AssetBundleRequest::allAssets() {
    FinishNow();
    return assets_;
}

}  // namespace Engine

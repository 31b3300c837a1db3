/*
 * Moves one bundle record through its states, from Fresh over an optional download and Loading to
 * Loaded or ErrorPath. Both load calls count a holder first; the asynchronous one then downloads
 * if the bundle is dynamic, loads dependencies, opens the file and settles the result in
 * FinishAfterOpen. Waiters watch `state`, which a synchronous load or a release may change while a
 * coroutine is suspended, so the code reads it again after waiting. Release either drops one
 * holder or unloads the bundle whatever the count.
 */
#include "content/resources/asset_bundle_info.h"

#include <filesystem>

#include "content/ports.h"
#include "content/resources/res_mgr.h"
#include "engine/scene/log.h"
#include "engine/web/http_client.h"
#include "framework/kv_log.h"
#include "framework/lua_module.h"
#include "framework/util.h"
#include "script/convert.h"

namespace Korvane {

namespace {

using KVDebug::KVLog;

std::string StateName(BundleState state) { return Engine::EnumName(state); }
int64_t Frame() { return ContentPort().frameCount(); }

}  // namespace

// Returned by reference, so an assignment to the call switches the route for all records. A
// download already started keeps its route, because DownloadBundleAsync reads the value once.
bool& AssetBundleInfo::luaLoadDynamicRes() {
    static bool value = true;
    return value;
}

bool& AssetBundleInfo::verboseLog() {
    static bool value = false;
    return value;
}

// Members are initialised in declaration order, and isDynamic is declared before bundleName, so
// the prefix is read before bundlePath is moved from. Swapping those declarations would test an
// emptied string.
AssetBundleInfo::AssetBundleInfo(std::string bundlePath, std::string dirName, Engine::CancellationToken cancelToken,
                                 std::weak_ptr<IAssetBundleSource> dataSource)
    : isDynamic(bundlePath.starts_with("dynamicres/")),
      realPath(std::move(dirName)),
      bundleName(std::move(bundlePath)),
      _isReadDirect(ResMgr::IsReadDirect()),
      _cancelToken(std::move(cancelToken)),
      _dataSource(std::move(dataSource)) {
    UpdatePath();
}

void AssetBundleInfo::setIsReadDirect(bool value) {
    // An equal value must return early, because UpdatePath puts the state back to Fresh even for a
    // loaded bundle.
    if (value == _isReadDirect) return;
    _isReadDirect = value;
    UpdatePath();
}

void AssetBundleInfo::setUseStreaming(bool value) {
    if (value == _useStreaming) return;
    _useStreaming = value;
    UpdatePath();
}

void AssetBundleInfo::UpdatePath() {
    state = BundleState::Fresh;
    devicePath = ResMgr::GetBundleDevicePath(bundleName, realPath, _isReadDirect, _useStreaming);
    // Passing through uint32_t stops sign extension: an offset of -1 becomes 4294967295, not the
    // largest 64-bit value.
    bundleOffset = static_cast<uint64_t>(static_cast<uint32_t>(Util::Offset(bundleName)));
    // The path is set here but not cleared when the record switches to direct reading;
    // FetchBuiltIn uses bundleName if it was never set.
    if (!_isReadDirect && isDynamic) downloadPath = KResourceModule::BundlesPathRelative() + bundleName;
}

void AssetBundleInfo::Count(int delta) {
    refCount += delta;
    // Only a record that nothing holds is a release candidate, and the release compares its idle
    // time in seconds: the stamp is taken when the count falls to zero, from the coarse clock.
    if (refCount <= 0) _lastUseMicros = Engine::DateTime::UtcNowCoarseMicros();
}

// The holder is counted before anything is checked, so a call that is refused or fails still needs
// its matching release. In states other than Fresh and Loading a non-dynamic record is only
// counted.
void AssetBundleInfo::LoadBundle(bool fromDep) {
    fromDep ? RetainDep() : RetainAssetInfo();
    if (isDynamic) {
        KVLog::Error("动态资源只能使用异步接口{0}", {devicePath.value_or("")});
        return;
    }
    if (state == BundleState::Fresh) {
        LoadBundleFromFresh();
    } else if (state == BundleState::Loading) {
        // An asynchronous load is under way: finish its dependencies and its open now.
        if (auto source = _dataSource.lock()) source->LoadBundleDependency(*this);
        // The dependency pass receives this record and may change it, so the state is checked
        // again before the open.
        if (state != BundleState::Loading) return;
        // A request already under way supplies the bundle; otherwise the file is opened here. The
        // suspended OpenAsync later finds the state no longer Loading and leaves the result in
        // place.
        if (bundleRequest) {
            UpdateState(bundleRequest->assetBundle(), false);
        } else if (devicePath) {
            UpdateState(Engine::AssetBundle::LoadFromFile(*devicePath, 0, bundleOffset), false);
        }
    }
}

void AssetBundleInfo::LoadBundleFromFresh() {
    if (auto source = _dataSource.lock()) source->LoadBundleDependency(*this);
    // Without a device path the record stays Fresh, so a later call can try again.
    if (state != BundleState::Fresh || !devicePath) return;
    UpdateState(Engine::AssetBundle::LoadFromFile(*devicePath, 0, bundleOffset), false);
}

// A null bundle is how a failed open arrives here. It sets ErrorPath but stores no exception, so
// callers waiting in WaitWhile return normally and have to look at the state.
void AssetBundleInfo::UpdateState(std::shared_ptr<Engine::AssetBundle> bundle, bool fromAsync) {
    ab = std::move(bundle);
    if (!ab) {
        state = BundleState::ErrorPath;
        KVLog::Error(fromAsync ? "Loading bundle {0} async error" : "Loading bundle {0} sync error", {realPath});
        return;
    }
    state = BundleState::Loaded;
    if (ResMgr::LogVerbose()) {
        KVLog::Log(fromAsync ? "Loading bundle {0} async success" : "Loading bundle {0} sync success", {realPath});
    }
}

Engine::Task<void> AssetBundleInfo::WaitWhile(BundleState waiting) {
    // Keeps the record alive across the wait, since the condition captures `this` and the token is
    // passed by address.
    auto self = shared_from_this();
    auto wait = Engine::Until([this, waiting] { return state != waiting; }, &_cancelToken);
    co_await wait;
    if (state == BundleState::ErrorPath && _loadFailure) std::rethrow_exception(_loadFailure);
}

Engine::Task<void> AssetBundleInfo::LoadBundleAsync(bool fromDep) {
    auto self = shared_from_this();
    const bool verbose = ResMgr::LogVerbose();
    if (verbose) {
        KVLog::Log(" ab AssetBundleInfo.LoadBundleAsync: {0}, isDynamic:{1}, fromDep: {2}, {3}",
                   {bundleName, isDynamic, fromDep, Frame()});
    }
    fromDep ? RetainDep() : RetainAssetInfo();
    if (isDynamic) {
        auto download = DownloadBundleAsync();
        co_await download;
        if (ResMgr::LogVerbose()) {
            KVLog::Log(" ab AssetBundleInfo.LoadBundleAsync: download complete: {0}, state: {1}, {2}",
                       {bundleName, StateName(state), Frame()});
        }
        // A finished download goes back to Fresh so that the open below runs. A failed one does
        // too, which leaves the verdict to the open itself.
        if (state == BundleState::ErrorPath || state == BundleState::Downloaded) state = BundleState::Fresh;
    }
    // Another caller has started the open; this one shares its outcome instead of opening the file
    // a second time.
    if (state == BundleState::Loading) {
        if (ResMgr::LogVerbose()) KVLog::Log(" ab AssetBundleInfo.LoadBundleAsync: waiting downloading: " + realPath);
        auto wait = WaitWhile(BundleState::Loading);
        co_await wait;
        if (ResMgr::LogVerbose()) {
            KVLog::Log(" ab AssetBundleInfo.LoadBundleAsync: end waiting downloading: {0}, {1}, {2}, {3}",
                       {realPath, StateName(state), Frame(), Frame()});
        }
        co_return;
    }
    // Loaded, ErrorPath and Released end here without an exception, so a normal return does not
    // prove that `ab` is set.
    if (state != BundleState::Fresh) co_return;
    auto open = OpenAsync();
    co_await open;
}

Engine::Task<void> AssetBundleInfo::OpenAsync() {
    auto self = shared_from_this();
    // Set before the first suspension, so that callers arriving meanwhile wait for this open. The
    // old failure is cleared too, or they would be given an exception from an earlier attempt.
    state = BundleState::Loading;
    _loadFailure = nullptr;
    // LoadBundle takes a non-null request as belonging to the current open, so one from an earlier
    // open must go.
    bundleRequest = nullptr;
    std::shared_ptr<Engine::AssetBundle> opened;
    try {
        if (auto source = _dataSource.lock()) {
            if (ResMgr::LogVerbose()) {
                KVLog::Log("ab begin async loading dependency info: {0}, {1}, {2}",
                           {StateName(state), realPath, Frame()});
            }
            auto dependencies = source->LoadBundleDependencyAsync(self);
            // Drops the strong reference before suspending, so a long dependency load does not
            // keep the manager alive.
            source.reset();
            co_await dependencies;
        }
        // A synchronous load or a release during the dependency wait has changed the state, and
        // then no file is opened. With no device path `opened` stays null, which FinishAfterOpen
        // turns into ErrorPath.
        if (state == BundleState::Loading && devicePath) {
            bundleRequest = Engine::AssetBundle::LoadFromFileAsync(*devicePath, 0, bundleOffset);
            // The wait holds its own copy, because the member may be replaced by a later open.
            auto request = bundleRequest;
            auto done = Engine::Until([request] { return request->isDone(); }, &_cancelToken);
            co_await done;
            opened = request->assetBundle();
        }
    } catch (...) {
        // Only a load still in progress is marked as failed; a state set by someone else during
        // the wait stands. This caller gets the exception by the rethrow, the waiters through
        // _loadFailure.
        if (state == BundleState::Loading) {
            state = BundleState::ErrorPath;
            _loadFailure = std::current_exception();
        }
        throw;
    }
    FinishAfterOpen(opened);
}

// Settles an open by what happened meanwhile. Still Loading is the normal end, and Released means
// the bundle is no longer wanted and gets unloaded. In other states someone else settled the
// record, so the request's bundle is adopted only if `ab` is empty; a record in ErrorPath can
// become Loaded that way.
void AssetBundleInfo::FinishAfterOpen(const std::shared_ptr<Engine::AssetBundle>& opened) {
    if (state == BundleState::Loading) {
        UpdateState(opened, true);
        return;
    }
    if (state == BundleState::Released) {
        if (opened && ResMgr::LogVerbose()) KVLog::Log("async loading finshed after sync release {0}", {realPath});
        if (opened && opened->IsLoaded()) opened->Unload(true);
        return;
    }
    KVLog::Log("ab sync loading cancel async loading {0}", {realPath});
    if (!ab && bundleRequest) {
        if (auto bundle = bundleRequest->assetBundle()) {
            KVLog::Error("ab sync loading cancel async loading {0}", {devicePath.value_or("")});
            UpdateState(bundle, true);
        }
    }
}

Engine::Task<void> AssetBundleInfo::DownloadBundleAsync() {
    auto self = shared_from_this();
    std::error_code error;
    // A file already in place ends the call with the state untouched. A failing file query counts
    // as absent.
    if (devicePath && std::filesystem::is_regular_file(*devicePath, error)) co_return;
    // Joins the running download. The wait ends on success and failure alike, so the caller reads
    // the state to tell them apart.
    if (state == BundleState::Downloading) {
        KVLog::Log("bundle is downloading  , just wait. " + bundleName);
        auto wait = Engine::Until([this] { return state != BundleState::Downloading; }, &_cancelToken);
        co_await wait;
        co_return;
    }
    if (state != BundleState::Fresh) co_return;
    state = BundleState::Downloading;
    auto fetch = luaLoadDynamicRes() ? FetchThroughScripts() : FetchBuiltIn();
    co_await fetch;
}

// Follows the same steps as DownloadBundleAsync but takes the built-in download whatever
// luaLoadDynamicRes says.
Engine::Task<void> AssetBundleInfo::DownloadBundleAsync_Old() {
    auto self = shared_from_this();
    std::error_code error;
    if (devicePath && std::filesystem::is_regular_file(*devicePath, error)) co_return;
    if (state == BundleState::Downloading) {
        auto wait = Engine::Until([this] { return state != BundleState::Downloading; }, &_cancelToken);
        co_await wait;
        co_return;
    }
    if (state != BundleState::Fresh) co_return;
    state = BundleState::Downloading;
    auto fetch = FetchBuiltIn();
    co_await fetch;
}

Engine::Task<void> AssetBundleInfo::FetchThroughScripts() {
    auto self = shared_from_this();
    KVLog::Log("Need Download bundle: " + bundleName);
    try {
        const auto& env = LuaModule::Instance()->_luaEnv;
        if (env && !env->Disposed()) {
            const Engine::Script::Value function = env->Global("DynamicRes.PushDownLoadRequest");
            if (function.IsFunction()) {
                lua_State* L = env->State();
                // Push leaves a value on the Lua stack; restoring the saved top removes it after
                // the conversion, so a height of 3 is 3 again before the request runs.
                const int top = lua_gettop(L);
                function.Push(L);
                const RequestDownLoadFunc request = Engine::Script::Convert<RequestDownLoadFunc>::Check(L, -1);
                lua_settop(L, top);
                // The script gets a shared pointer, so the record lives as long as the script
                // holds it. If the state is already set when this returns, the wait below has
                // nothing left to wait for.
                request(bundleName, self);
            }
        }
    } catch (...) {
        // A fetch that failed to start must not leave its waiters waiting for it.
        if (state == BundleState::Downloading) state = BundleState::ErrorPath;
        throw;
    }
    if (verboseLog()) KVLog::Log("wait downloading : " + bundleName);
    auto wait = Engine::Until([this] { return state != BundleState::Downloading; }, &_cancelToken);
    co_await wait;
    if (verboseLog()) KVLog::Log("wait download complete: {0}, state: {1}", {bundleName, StateName(state)});
}

Engine::Task<void> AssetBundleInfo::FetchBuiltIn() {
    auto self = shared_from_this();
    Engine::Web::RequestOptions options;
    options.url = ContentPort().versionHostUrl() + "/" + downloadPath.value_or(bundleName);
    // The body goes beside the file and replaces it only on success, so a failed transfer leaves
    // nothing that a later load would take for the bundle.
    options.outputFile = devicePath.value_or("");
    // Without a device path there is no folder to prepare. An error while creating folders does
    // not throw here.
    if (!options.outputFile.empty()) {
        std::error_code error;
        std::filesystem::create_directories(std::filesystem::path(options.outputFile).parent_path(), error);
    }
    downloadingRequest = Engine::Web::Http::Send(std::move(options));
    // The local copy keeps the request valid for the wait condition and for Abort, whatever
    // happens to the member.
    auto request = downloadingRequest;
    try {
        auto done = Engine::Until([request] { return request->IsDone(); }, &_cancelToken);
        co_await done;
    } catch (...) {
        request->Abort();
        downloadingRequest = nullptr;
        throw;
    }
    const auto result = request->GetResult();
    state = result == Engine::Web::Result::ConnectionError || result == Engine::Web::Result::ProtocolError
                ? BundleState::ErrorPath
                : BundleState::Downloaded;
    downloadingRequest = nullptr;
}

// Cuts realPath off by length alone, so the path is expected to begin with it. With realPath
// "ui/icons", the path "ui/icons/home.png" loses 8 characters, then the slash, and gives "home". A
// path equal to realPath leaves nothing, so the whole path is used and gives "icons".
std::string AssetBundleInfo::AssetName(const std::string& path) const {
    // The minimum keeps substr from throwing when the path is shorter than realPath.
    std::string rest = path.substr(std::min(realPath.size(), path.size()));
    const size_t start = rest.find_first_not_of('/');
    rest = start == std::string::npos ? std::string() : rest.substr(start);
    // A trailing slash would make the stem empty.
    while (!rest.empty() && rest.back() == '/')
        rest.pop_back();
    return std::filesystem::path(rest.empty() ? path : rest).stem().string();
}

void AssetBundleInfo::LoadAllAssets() {
    // Counts a holder like other loads, so the caller owes one Release() even when the bundle did
    // not open.
    LoadBundle(false);
    if (ab && ab->IsLoaded()) ab->LoadAllAssets();
}

Engine::Task<void> AssetBundleInfo::LoadAllAssetsAsync() {
    auto self = shared_from_this();
    auto load = LoadBundleAsync(false);
    co_await load;
    if (!ab || !ab->IsLoaded()) co_return;
    auto request = ab->LoadAllAssetsAsync();
    auto done = Engine::Until([request] { return request->isDone(); }, &_cancelToken);
    co_await done;
}

void AssetBundleInfo::AddCachedAsset(const std::shared_ptr<ICachedAsset>& asset) {
    CachedAsset.push_back(asset);
    // Without a manager the asset record stays in this list only.
    if (HasSource()) asset->AddToCache();
}

// Without Unload this only lowers the count and the bundle stays open. With it the count is not
// consulted: an open bundle is unloaded, a loading one is marked Released, and other states are
// left alone.
void AssetBundleInfo::Release(bool Unload) {
    if (!Unload) {
        ReleaseAssetInfo();
        return;
    }
    if (ab) {
        // Asset records leave their tables and dependencies are released before the bundle itself
        // is unloaded.
        UnloadBundle();
        ab->Unload(true);
        return;
    }
    if (state == BundleState::Loading) {
        // Tells the suspended OpenAsync to unload whatever it still opens; the dependencies are
        // given back right away.
        state = BundleState::Released;
        UnloadDependency();
    }
}

void AssetBundleInfo::UnloadBundle() {
    auto source = _dataSource.lock();
    if (!source) return;
    for (const auto& asset : CachedAsset)
        asset->DelFromCache();
    source->ReleaseBundleDependency(*this);
}

void AssetBundleInfo::UnloadDependency() {
    if (auto source = _dataSource.lock()) source->ReleaseBundleDependency(*this);
}

// Makes the record loadable again but unloads nothing, so Release(true) belongs before it. The
// holder count, the cached asset list and the last request are kept.
void AssetBundleInfo::ResetState() {
    ab = nullptr;
    state = BundleState::Fresh;
}

}  // namespace Korvane

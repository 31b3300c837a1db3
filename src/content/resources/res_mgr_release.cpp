// The automatic release of idle bundles, the release of one bundle, and the disposal of all
// resources.
#include <limits>

#include "content/resources/bundle_collecter.h"
#include "content/resources/res_mgr.h"
#include "core/error.h"
#include "engine/scene/player.h"

namespace Korvane {

// Lets go of bundles that are no longer in use, on a timer or on request. Update counts time until
// TriggerRelease is due; TryRelease then collects the idle records, lets a filter choose among
// them and hands the chosen ones to ReleaseBundle. The default filter takes expired records first
// and fills up from the rest if the table is still over capacity. DisposeAll skips this selection
// and drops everything at once.
ResMgr::ResMgr() {
    BundleCollecter::CreateMgr();
    InitReleaseBundleInfo();
}

void ResMgr::InitReleaseBundleInfo() {
    s_autoReleaseInterval = 10;
    s_autoReleaseTime = 0;
    s_bundleCapacity = 10;
    s_expireTime = 10;
    DisableAutoReleaseAb = false;
    _cachedCanReleaseObjects.clear();
    _cachedToReleaseObjects.clear();
    // Capturing this is enough because the callback is a member and goes away with the manager.
    _defaultReleaseBundleFilterCallback = [this](BundleInfoList& candidates, int32_t count, Engine::DateTime expire) {
        return DefaultReleaseBundleFilterCallback(candidates, count, expire);
    };
}

void ResMgr::Update() {
    if (DisableAutoReleaseAb || IsReadDirect()) return;
    // Unscaled time keeps the release going while the game is paused or slowed.
    s_autoReleaseTime += Engine::Time::unscaledDeltaTime();
    if (s_autoReleaseTime >= s_autoReleaseInterval) TriggerRelease();
}

void ResMgr::TriggerRelease() {
    // The cast comes before the subtraction so that a small table gives a negative number, not a
    // huge unsigned one: 6 records at capacity 10 give -4, which TryRelease raises to 0.
    TryRelease(static_cast<int32_t>(bundleInfoCaches().size()) - s_bundleCapacity, _defaultReleaseBundleFilterCallback);
}

void ResMgr::TryRelease(int32_t toReleaseCount, const ReleaseAssetBundleFilterCallback& releaseBundleFilterCallback) {
    if (!releaseBundleFilterCallback) throw Engine::ArgumentError("TryRelease object filter callback is invalid.");
    s_autoReleaseTime = 0;
    // The largest float switches expiry off; MinValue then tells the filter to skip its first
    // step.
    const bool idleRule = s_expireTime < std::numeric_limits<float>::max();
    const Engine::DateTime expire =
        idleRule ? Engine::DateTime::UtcNow().AddSeconds(-s_expireTime) : Engine::DateTime::MinValue();
    GetCanReleaseObjects(_cachedCanReleaseObjects);
    auto chosen = releaseBundleFilterCallback(_cachedCanReleaseObjects, std::max(toReleaseCount, 0), expire);
    if (!chosen) return;
    // Walks a separate list, so ReleaseBundle may erase from the bundle table meanwhile.
    for (const auto& record : *chosen) {
        if (record) ReleaseBundle(record->realPath, true);
    }
}

void ResMgr::GetCanReleaseObjects(BundleInfoList& results) {
    results.clear();
    for (const auto& [name, record] : bundleInfoCaches()) {
        // Records without a path are left out because the release looks them up by realPath.
        if (!record->IsInUse() && !record->realPath.empty()) results.push_back(record);
    }
}

std::optional<BundleInfoList> ResMgr::DefaultReleaseBundleFilterCallback(BundleInfoList& candidateObjects,
                                                                         int32_t toReleaseCount,
                                                                         Engine::DateTime expireTime) {
    BundleInfoList& result = _cachedToReleaseObjects;
    result.clear();
    if (expireTime > Engine::DateTime::MinValue()) {
        // Runs backwards so that an erase does not shift the entries still to be visited.
        for (size_t i = candidateObjects.size(); i-- > 0;) {
            if (candidateObjects[i]->LastUseTime() <= expireTime) {
                result.push_back(candidateObjects[i]);
                candidateObjects.erase(candidateObjects.begin() + static_cast<std::ptrdiff_t>(i));
            }
        }
        // With 14 records at capacity 10 the count is 4; if 3 have expired, 1 more is taken below.
        // More expired than needed makes it negative and the loop does not run.
        toReleaseCount -= static_cast<int32_t>(result.size());
    }
    for (size_t i = 0; toReleaseCount > 0 && i < candidateObjects.size(); ++i, --toReleaseCount)
        result.push_back(candidateObjects[i]);
    return result;
}

void ResMgr::ReleaseBundle(const std::string& bundlePath, bool Unload) {
    auto record = GetAssetBundleInfo(bundlePath);
    if (!record) return;
    if (Unload) {
        // Erased first, so a lookup during the release cannot find the dying record; the local
        // pointer keeps it alive until the end.
        bundleInfoCaches().erase(record->bundleName);
        record->Release(true);
    } else {
        record->Release(false);
    }
}

// The records go before the engine unloads the bundles, and the held bundles and configuration are
// forgotten afterwards, so the next use opens them anew.
void ResMgr::DisposeAll() {
    DisposeAssets();
    Engine::AssetBundle::UnloadAllAssetBundles(true);
    ForgetHeldBundles();
    BundleConfig::Reset();
    if (auto* collector = BundleCollecter::Instance()) collector->DeInit();
}

}  // namespace Korvane

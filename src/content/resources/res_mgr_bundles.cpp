// The resource manager's catalogue lookups, bundle records, dependency passes and manifest.
#include <algorithm>

#include "content/ports.h"
#include "content/resources/res_mgr.h"
#include "core/error.h"
#include "core/format.h"
#include "core/text.h"
#include "engine/assets/bundle_manifest.h"
#include "engine/scene/log.h"
#include "framework/kv_log.h"
#include "framework/log.h"

namespace Korvane {

namespace {

// Turns an asset path into a bundle record and brings that record and its dependencies into
// memory. GetBundleNameTuple maps the path to a bundle name, and GetAssetBundleInfo finds or
// creates the record kept under that name in bundleInfoCaches. LoadBundle and its async twin load
// the record, while the dependency methods read the manifest and load or release the records it
// lists. The "confs" bundle and the manifest stay outside that table, in one static Held, until
// ForgetHeldBundles resets it.
struct Held {
    std::shared_ptr<Engine::AssetBundle> confs;
    std::shared_ptr<Engine::AssetBundleManifest> manifest;
    std::vector<BundleSetting> bundleSettings;
};

Held& H() {
    static Held held;
    return held;
}

int64_t Frame() { return ContentPort().frameCount(); }

/// Walks from the lowered path up through its directories until the table holds the text:
/// (the value found, the matched key), or none and "".
std::pair<std::optional<std::string>, std::string> Walk(const TextTable& table, const std::string& path) {
    // For "UI/Icons/a.png" the keys tried are "ui/icons/a.png", "ui/icons" and "ui", so the
    // deepest entry wins and a folder entry covers the files below it. Each round shortens the
    // text, which ends the loop.
    std::string text = Engine::Text::ToLowerAscii(path);
    while (true) {
        if (auto it = table.find(text); it != table.end()) return {it->second, text};
        const size_t last = text.find_last_of("/\\");
        if (last == std::string::npos) return {std::nullopt, std::string()};
        text = Engine::Text::Replace(text.substr(0, last), "\\", "/");
        // Doubled separators would leave a trailing slash that matches no plain folder key: "a//b"
        // is cut to "a/" and then to "a".
        while (!text.empty() && text.back() == '/')
            text.pop_back();
        if (text.empty()) return {std::nullopt, std::string()};
    }
}

/// A record of the catalogue bundle or the manifest: no manager, so no dependency pass.
std::shared_ptr<AssetBundleInfo> OpenAlone(const std::string& name) {
    // The record does not enter bundleInfoCaches, so the automatic release, which scans that
    // table, cannot pick it.
    auto record = std::make_shared<AssetBundleInfo>(name, name, ResMgr::cancelCts().Token());
    record->LoadBundle();
    return record;
}

}  // namespace

// Created on first use and held by a shared_ptr, which the shared_from_this calls in the methods
// below depend on.
const std::shared_ptr<ResMgr>& ResMgr::Instance() {
    static const std::shared_ptr<ResMgr> instance = std::make_shared<ResMgr>();
    return instance;
}

bool& ResMgr::LogVerbose() {
    static bool verbose = false;
    return verbose;
}

BundleInfoTable& ResMgr::bundleInfoCaches() {
    static BundleInfoTable table;
    return table;
}

Engine::CancellationSource& ResMgr::cancelCts() {
    static Engine::CancellationSource source;
    return source;
}

void ResMgr::ForgetHeldBundles() { H() = Held(); }

std::shared_ptr<Engine::AssetBundle> ResMgr::ConfBundle() {
    Held& h = H();
    // Opens the bundle on first use, and again if it has been unloaded in the meantime. The
    // short-lived record is dropped and the bundle pointer kept.
    if (!h.confs || !h.confs->IsLoaded()) h.confs = OpenAlone("confs")->ab;
    return h.confs;
}

// Builds the list once from the pack rules, with each folder lowered and made relative to the
// bundle root. If BaseDir were "Assets/Res", the folder "Assets/Res/UI" would become "/ui" and
// then "ui".
const std::vector<BundleSetting>& ResMgr::GetBundleSetting() {
    auto& settings = H().bundleSettings;
    if (!settings.empty()) return settings;
    const size_t base = std::string_view(BundleConfig::BaseDir).size();
    std::vector<BundleSetting> built;
    for (const BundleSetting& pack : BundleConfig::Packs()) {
        // Checked first because substr throws its own, less telling error when the start lies past
        // the end.
        if (pack.Dir.size() < base)
            throw Engine::FormatError("The pack rule folder " + pack.Dir + " is outside the bundle root");
        std::string dir = Engine::Text::ToLowerAscii(pack.Dir.substr(base));
        // For a folder of slashes alone, or an empty one, the search gives npos; min turns that
        // into the full length and the name ends up empty.
        dir.erase(0, std::min(dir.find_first_not_of('/'), dir.size()));
        built.push_back({dir, {}, pack.Strategy, {}, {}, pack.UsedMD5Name});
    }
    // Stored after the loop has finished, so a throw halfway leaves the cached list empty and not
    // partly filled.
    settings = std::move(built);
    return settings;
}

// A match comes back as (bundle name, path) in both directions. Without isDep the path is looked
// up and the table's value is the bundle name; with isDep the argument is a bundle name and the
// value is its path.
std::pair<std::optional<std::string>, std::optional<std::string>> ResMgr::GetBundleNameTuple(const std::string& path,
                                                                                             bool isDep) {
    const std::string lowered = Engine::Text::ToLowerAscii(path);
    if (!isDep) {
        auto [value, key] = Walk(BundleConfig::BundleNameMap(), path);
        if (!value) {
            Log::Info("null bundle path " + lowered);
        } else if (value->empty()) {
            Log::Info(lowered);
        }
        return {value, key};
    }
    auto [value, key] = Walk(BundleConfig::BundlePathMap(), path);
    if (!value) {
        Log::Info("null dirname path " + lowered);
    } else if (value->empty()) {
        Log::Info(lowered);
    }
    // The matched key is the bundle name here, so the pair is swapped to keep the order of the
    // other branch.
    return {key, value};
}

std::optional<std::string> ResMgr::TryGetBundleName(const std::string& path) {
    return GetBundleNameTuple(path, false).first;
}

// Two assets of one bundle share a record, because the table is keyed by the bundle name and not
// by the path asked for.
std::shared_ptr<AssetBundleInfo> ResMgr::GetAssetBundleInfo(const std::string& assetPath, bool disableCreate,
                                                            bool isDep) {
    auto [name, key] = GetBundleNameTuple(assetPath, isDep);
    if (!name) return nullptr;
    auto& table = bundleInfoCaches();
    if (auto it = table.find(*name); it != table.end()) return it->second;
    // Release passes set disableCreate, so that letting go of a bundle does not first make a
    // record for it.
    if (disableCreate) {
        Log::Info("Bundle Info Null Path {0}", {assetPath});
        return nullptr;
    }
    // The record gets a weak pointer to the manager, so it does not keep the manager alive. The
    // token ties it to the cancellation source in force at this moment.
    auto record = std::make_shared<AssetBundleInfo>(*name, key.value_or(""), cancelCts().Token(),
                                                    std::weak_ptr<IAssetBundleSource>(shared_from_this()));
    table.emplace(*name, record);
    return record;
}

std::shared_ptr<AssetBundleInfo> ResMgr::LoadBundle(const std::string& bundleOrAssetPath, bool loadAllAssets) {
    auto record = GetAssetBundleInfo(bundleOrAssetPath);
    if (!record) {
        Log::Info("LoadBundle GetAssetBundleInfo failed " + bundleOrAssetPath);
        return nullptr;
    }
    record->LoadBundle(false);
    if (loadAllAssets) record->LoadAllAssets();
    return record;
}

// The path is taken by value and the manager is pinned by self, as both must last across the
// waits. The task ends with null when no record is found.
Engine::Task<std::shared_ptr<AssetBundleInfo>> ResMgr::LoadBundleAsync(std::string bundleOrAssetPath,
                                                                       bool loadAllAssets) {
    auto self = shared_from_this();
    auto record = GetAssetBundleInfo(bundleOrAssetPath);
    if (!record) {
        Log::Info("LoadBundleAsync GetAssetBundleInfo failed " + bundleOrAssetPath);
        co_return nullptr;
    }
    if (LogVerbose()) {
        Engine::Debug::Log(
            Engine::Format(" ab ResMgr.LoadBundleAsync wait LoadBundleAsync : {0}, {1}", record->bundleName, Frame()));
    }
    auto load = record->LoadBundleAsync(false);
    co_await load;
    if (loadAllAssets) {
        auto all = record->LoadAllAssetsAsync();
        co_await all;
    }
    co_return record;
}

// Lists direct and indirect dependencies and throws if the bundle sits in a cycle. With A needing
// B, B needing C and C needing A, the list for A holds B and C, and C names A directly, so the
// last link of the ring gives it away. Without a manifest the list is empty.
std::vector<std::string> ResMgr::DependenciesOf(const AssetBundleInfo& record) {
    auto manifest = BundleManifest();
    if (!manifest) return {};
    const std::string name = Engine::Text::ToLowerAscii(record.bundleName);
    std::vector<std::string> all = manifest->GetAllDependencies(name);
    for (const std::string& dependency : all) {
        const auto direct = manifest->GetDirectDependencies(dependency);
        if (std::find(direct.begin(), direct.end(), name) != direct.end()) {
            throw Engine::InvalidOperationError(
                Engine::Format("The bundle {0} depends on itself through {1}", name, dependency));
        }
    }
    return all;
}

// A cycle is logged and leaves the record in ErrorPath with no dependency loaded, whereas the
// async version passes the exception on to its caller.
void ResMgr::LoadBundleDependency(AssetBundleInfo& record) {
    if (record.Loaded()) return;
    std::vector<std::string> dependencies;
    try {
        dependencies = DependenciesOf(record);
    } catch (const Engine::InvalidOperationError& cycle) {
        Engine::Debug::LogError(cycle.what());
        record.state = BundleState::ErrorPath;
        return;
    }
    for (const std::string& name : dependencies) {
        // Loads with true, unlike the direct loads above, and is matched by ReleaseDep in
        // ReleaseBundleDependency.
        if (auto dependency = GetAssetBundleInfo(name, false, true)) dependency->LoadBundle(true);
    }
}

void ResMgr::ReleaseBundleDependency(AssetBundleInfo& record) {
    std::vector<std::string> dependencies;
    try {
        dependencies = DependenciesOf(record);
    } catch (const Engine::InvalidOperationError&) {
        return;  // a bundle in a cycle never loaded its dependencies
    }
    for (const std::string& name : dependencies) {
        if (auto dependency = GetAssetBundleInfo(name, true, true)) dependency->ReleaseDep();
    }
}

// Holding the record by shared_ptr keeps it valid until the last dependency has finished, even if
// the table drops it meanwhile.
Engine::Task<void> ResMgr::LoadBundleDependencyAsync(std::shared_ptr<AssetBundleInfo> record) {
    auto self = shared_from_this();
    if (LogVerbose()) {
        Engine::Debug::Log(Engine::Format(" ab start load ab dependency : {0}, is loaded: {1}, {2}", record->bundleName,
                                          record->Loaded(), Frame()));
    }
    if (record->Loaded()) co_return;
    std::vector<std::string> dependencies;
    try {
        dependencies = DependenciesOf(*record);
    } catch (const Engine::InvalidOperationError& cycle) {
        Engine::Debug::LogError(cycle.what());
        throw;
    }
    std::vector<Engine::Task<void>> loads;
    for (const std::string& name : dependencies) {
        auto dependency = GetAssetBundleInfo(name, false, true);
        if (!dependency) continue;
        if (LogVerbose()) {
            Engine::Debug::Log(Engine::Format(" ab load bundle dependency {0}: [{1}/{2}] ==> {3} : {4} ,  {5}",
                                              record->bundleName, 0, dependencies.size(), name, dependency->bundleName,
                                              Frame()));
        }
        // The tasks are gathered first and then awaited together, so the method completes once the
        // whole set has.
        loads.push_back(dependency->LoadBundleAsync(true));
    }
    auto all = Engine::WhenAll(std::move(loads));
    co_await all;
    if (LogVerbose()) {
        Engine::Debug::Log(
            Engine::Format(" ab load bundle dependency complete {0} , {1}", record->bundleName, Frame()));
    }
}

// The result is cached only when it is not null, so a failed call starts over the next time.
std::shared_ptr<Engine::AssetBundleManifest> ResMgr::BundleManifest() {
    Held& h = H();
    if (h.manifest) return h.manifest;
    const std::string platform = KResourceModule::GetBuildPlatformName();
    auto record = OpenAlone(platform);
    if (record->ab) h.manifest = record->ab->LoadAsset<Engine::AssetBundleManifest>("AssetBundleManifest");
    if (h.manifest) return h.manifest;
    // The downloaded copy is unusable: go back to the package's.
    ContentPort().cleanHotUpdateStatus();
    // Has to follow the cleaning and precede the second opening, since it decides again whether
    // files of the data folder are used.
    SetFileSearchStrategy();
    // Lets the first opening go before the same name is opened again.
    record->Release(true);
    auto retry = OpenAlone(platform);
    // A bundle that cannot be opened throws, but one that opens without the manifest asset gives
    // null, which DependenciesOf treats as no dependencies.
    if (!retry->ab) throw Engine::IoError("The bundle manifest " + platform + " cannot be opened");
    h.manifest = retry->ab->LoadAsset<Engine::AssetBundleManifest>("AssetBundleManifest");
    return h.manifest;
}

}  // namespace Korvane

/*
 * Describes the content layer to the script type registry: paths, the resource manager, bundle
 * records, the gate configuration, pools, versions and downloads. BindContent is the entry and
 * passes the registry to one helper after another; Korvane.ResMgr is filled by four helpers that
 * share one builder. Static fields are bound by address and act on the host's own storage,
 * properties go through functions, and lambdas stand where a signature has to be chosen or
 * converted for scripts. The quoted names are what scripts call, so renaming one breaks them even
 * when the C++ still builds.
 */
#include "content/bindings.h"

#include "engine/audio/audio_clip.h"

#include "content/pools/obj_wrapper.h"
#include "content/pools/object_pool_manager.h"
#include "content/resources/asset_info.h"
#include "content/resources/gate_config.h"
#include "content/resources/k_resource_module.h"
#include "content/resources/res_mgr.h"
#include "content/update/download_task.h"
#include "content/update/downloader.h"
#include "content/update/game_version.h"
#include "engine/assets/bundle_manifest.h"
#include "engine/assets/object_template.h"
#include "engine/assets/text_asset.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "engine/scene/transform.h"
#include "script/class_builder.h"
#include "script/json_convert.h"

namespace Korvane {

namespace {

using Engine::Script::Defaults;
using Engine::Script::Types;
using K = KResourceModule;

// The path constants are offered as getters that build a std::string at each read, with no setter,
// so scripts cannot change them. UseDocFiles and DocumentPathWithProtocol differ: those functions
// return references, and the address taken here lets a script read and write the stored value
// itself.
void BindPaths(Types& types) {
    types.Enum<GetResourceFullPathType>("Korvane.KResourceModule.GetResourceFullPathType");
    // Defaults fills the trailing argument that a script leaves out: a script's plain Instance()
    // passes false, while Main::Init passes the scene's EditorEnableHotUpdate.
    types.Class<K>("Korvane.KResourceModule")
        .Static("Instance", &K::Instance, Defaults(false))
        .StaticField("UseDocFiles", &K::UseDocFiles())
        .StaticField("DocumentPathWithProtocol", &K::DocumentPathWithProtocol())
        .StaticProperty("simulateGameUpdate", &K::simulateGameUpdate)
        .StaticProperty("ApplicationPath", &K::ApplicationPath)
        .StaticProperty("ProductPath", &K::ProductPath)
        .StaticProperty("ProductPathWithProtocol", &K::ProductPathWithProtocol)
        .StaticProperty("BundlesPathRelative", &K::BundlesPathRelative)
        .StaticProperty("DocumentPath", &K::DocumentPath)
        .StaticProperty("EditorProductFullPath", &K::EditorProductFullPath)
        .StaticProperty("EditorToolsFullPath", &K::EditorToolsFullPath)
        .StaticProperty("BuildPlatformName", &K::GetBuildPlatformName)
        .StaticProperty("BundlesDirName", [] { return std::string(K::BundlesDirName); })
        .StaticProperty("BundlesBuildRelPath", [] { return std::string(K::BundlesBuildRelPath); })
        .StaticProperty("ProductRelPath", [] { return std::string(K::ProductRelPath); })
        .StaticProperty("ToolsPath", [] { return std::string(K::ToolsPath); })
        .StaticProperty("PlatformName_Android", [] { return std::string(K::PlatformName_Android); })
        .StaticProperty("PlatformName_iOS", [] { return std::string(K::PlatformName_iOS); })
        .StaticProperty("PlatformName_Windows", [] { return std::string(K::PlatformName_Windows); })
        .StaticProperty("PlatformName_Mac", [] { return std::string(K::PlatformName_Mac); })
        .Static("GetFileProtocol", &K::GetFileProtocol)
        .Static("GetBuildPlatformName", &K::GetBuildPlatformName)
        .Static("GetAppDataPath", &K::GetAppDataPath)
        .Static("GetIsSimulateHotUpdate", &K::GetIsSimulateHotUpdate)
        .Static(
            "GetResourceFullPath",
            [](const std::string& url, bool withFileProtocol, std::string& fullPath, bool containDocFiles) {
                // fullPath is an output, handed back to the script beside the return value. The
                // lambda also picks this overload, since the bare address of GetResourceFullPath
                // would be ambiguous; the one-argument form is bound below under the same name.
                return K::GetResourceFullPath(url, withFileProtocol, fullPath, containDocFiles);
            },
            Defaults(false))
        .Static("GetResourceFullPath", [](const std::string& filename) { return K::GetResourceFullPath(filename); })
        .Static("TryGetDocumentResourceUrl", &K::TryGetDocumentResourceUrl)
        .Static("TryGetInAppStreamingUrl", &K::TryGetInAppStreamingUrl)
        .Static("IsStreamingAssetsExists", &K::IsStreamingAssetsExists)
        .Static("LoadSyncFromStreamingAssets", &K::LoadSyncFromStreamingAssets)
        .Static("ReadAllBytes", &K::ReadAllBytes);
}

// Adds the file side of ResMgr. The builder comes by reference because the other three helpers go
// on with the same one. WriteDocFile goes through a lambda that takes exactly a path and bytes and
// returns nothing to the script.
void BindFiles(Engine::Script::ClassBuilder<ResMgr>& c) {
    c.Static("IsReadDirect", &ResMgr::IsReadDirect)
        .Static("SetFileSearchStrategy", &ResMgr::SetFileSearchStrategy)
        .Static("GetBundleDevicePath", &ResMgr::GetBundleDevicePath, Defaults(false, false))
        .Static("GetLocalVersion", &ResMgr::GetLocalVersion)
        .Static("GetPackageVersion", &ResMgr::GetPackageVersion)
        .Static("GetLocalStage", &ResMgr::GetLocalStage)
        .Static("GetPackageStage", &ResMgr::GetPackageStage)
        .Static("IsBiggerThan", &ResMgr::IsBiggerThan)
        .Static("LoadFileBytes", &ResMgr::LoadFileBytes)
        .Static("LoadInAppFileBytes", &ResMgr::LoadInAppFileBytes)
        .Static("LoadAndUnzipFile", &ResMgr::LoadAndUnzipFile)
        .Static("LoadAndUnzipInAppFile", &ResMgr::LoadAndUnzipInAppFile)
        .Static("CopyFile", &ResMgr::CopyFile)
        .Static("WriteDocFile", [](const std::string& relPath,
                                   const Engine::Bytes& content) { ResMgr::WriteDocFile(relPath, content); })
        .Static("IsForceReadLuaDirect", &ResMgr::IsForceReadLuaDirect)
        .Static("LuaFileExist", &ResMgr::LuaFileExist)
        .Static("LoadLuaFromFileOnDevice", &ResMgr::LoadLuaFromFileOnDevice)
        .Static("GetLuaFile",
                // The path goes in and comes back, after the bytes, as the file was found.
                [](const std::string& relPath, std::string& found) {
                    // GetLuaFile takes its path by reference and may rewrite it, so it works on
                    // found, and relPath stays as the script gave it. Without this copy the lookup
                    // would start from whatever found held on entry.
                    found = relPath;
                    return ResMgr::GetLuaFile(found);
                })
        .Method("SetLanguage", &ResMgr::SetLanguage)
        .Method("ChangeLanguage", &ResMgr::ChangeLanguage)
        .StaticField("I18nList", &ResMgr::I18nList())
        .StaticField("_IsForceReadLuaDirect", &ResMgr::forceReadLuaDirect())
        .StaticField("cachedLuaFiles", &ResMgr::cachedLuaFiles())
        .StaticField("toCacheDirs", &ResMgr::toCacheDirs())
        .Static("TryGetBundleName", &ResMgr::TryGetBundleName)
        .StaticProperty("ConfBundle", &ResMgr::ConfBundle);
}

void BindBundles(Engine::Script::ClassBuilder<ResMgr>& c) {
    c.Method("LoadBundle", &ResMgr::LoadBundle, Defaults(false))
        .Method("LoadBundleAsync", &ResMgr::LoadBundleAsync, Defaults(false))
        .Method("LoadBundleDependency",
                [](ResMgr& m, const std::shared_ptr<AssetBundleInfo>& r) {
                    // Scripts hold records by shared pointer, and ResMgr wants a reference. The
                    // test turns nil into a call that does nothing, where dereferencing a null
                    // pointer would be undefined. The release binding below keeps the same rule.
                    if (r) m.LoadBundleDependency(*r);
                })
        .Method("ReleaseBundleDependency",
                [](ResMgr& m, const std::shared_ptr<AssetBundleInfo>& r) {
                    if (r) m.ReleaseBundleDependency(*r);
                })
        .Method("LoadBundleDependencyAsync", &ResMgr::LoadBundleDependencyAsync)
        .StaticProperty("BundleManifest", &ResMgr::BundleManifest)
        .StaticField("LogVerbose", &ResMgr::LogVerbose());
}

// The release calls with a default pass 1 when the last argument is left out, so ReleaseSprite
// without it passes 1 and with 3 there passes 3. The literal is written uint32_t{1} so that the
// default has the unsigned type from the start and not int.
void BindTypedFront(Engine::Script::ClassBuilder<ResMgr>& c) {
    c.Method("GetPrefab", &ResMgr::GetPrefab)
        .Method("LoadPrefab", &ResMgr::LoadPrefab)
        .Method("Instantiate", &ResMgr::Instantiate)
        .Method("GetPrefabAsync", &ResMgr::GetPrefabAsync)
        .Method("ReleasePrefab", &ResMgr::ReleasePrefab, Defaults(uint32_t{1}))
        .Method("LoadObject", &ResMgr::LoadObject)
        .Method("GetSprite", &ResMgr::GetSprite)
        .Method("GetSpriteAsync", &ResMgr::GetSpriteAsync)
        .Method("ReleaseSprite", &ResMgr::ReleaseSprite, Defaults(uint32_t{1}))
        .Method("GetAtlasSprite", &ResMgr::GetAtlasSprite)
        .Method("GetAtlasSpriteAsync", &ResMgr::GetAtlasSpriteAsync)
        .Method("ReleaseSpriteAtlas", &ResMgr::ReleaseSpriteAtlas, Defaults(uint32_t{1}))
        .Method("GetTextAsset", &ResMgr::GetTextAsset)
        .Method("GetAudioClip", &ResMgr::GetAudioClip)
        .Method("GetTextAssetAsync", &ResMgr::GetTextAssetAsync)
        .Method("GetText", &ResMgr::GetText)
        .Method("ReleaseTextAsset", &ResMgr::ReleaseTextAsset, Defaults(uint32_t{1}))
        .Method("GetMaterial", &ResMgr::GetMaterial)
        .Method("GetMaterialAsync", &ResMgr::GetMaterialAsync)
        .Method("ReleaseMaterial", &ResMgr::ReleaseMaterial, Defaults(uint32_t{1}))
        .Method("GetTexture", &ResMgr::GetTexture)
        .Method("GetTexture2DAsync", &ResMgr::GetTexture2DAsync)
        .Method("ReleaseTexture", &ResMgr::ReleaseTexture, Defaults(uint32_t{1}))
        .Method("LoadSpriteAtlas", &ResMgr::LoadSpriteAtlas)
        .Method("LoadTextureSync", &ResMgr::LoadTextureSync)
        .Method("GetAssetBundle", [](ResMgr& m, const std::string& path) { return m.GetAssetBundle(path); })
        .Method("GetAssetBundle", [](ResMgr& m, const std::string& path, bool disableCreate) {
            // Scripts see one GetAssetBundle with two forms, told apart by the number of
            // arguments. The one-argument form above calls ResMgr with the path alone, so the
            // host's own choice for disableCreate applies there and is not repeated here.
            return m.GetAssetBundle(path, disableCreate);
        });
}

using ScriptFilter = std::function<std::vector<std::shared_ptr<AssetBundleInfo>>(
    std::vector<std::shared_ptr<AssetBundleInfo>> candidates, int32_t toReleaseCount, double expireUnixSeconds)>;

// The s_ values, DisableAutoReleaseAb and FeatureAutoReleaseAbVersion are static members bound by
// address, so a script tunes the host's release settings directly and the host's next read sees
// the change. cancelCts is a function's result and has no setter.
void BindRelease(Engine::Script::ClassBuilder<ResMgr>& c) {
    c.Static("DisposeAll", &ResMgr::DisposeAll)
        .Method("Update", &ResMgr::Update)
        .Method("TriggerRelease", &ResMgr::TriggerRelease)
        .Method("TryRelease",
                [](ResMgr& m, int32_t toReleaseCount, const ScriptFilter& filter) {
                    // A script filter sees the candidates as a list and the expiry as seconds since 1970.
                    ReleaseAssetBundleFilterCallback callback;
                    // When a script passes nil, callback stays empty and TryRelease is given an
                    // empty function. Wrapping unconditionally would make it look set, and calling
                    // it would then throw std::bad_function_call.
                    if (filter) {
                        // filter is captured by copy, so callback does not depend on the lifetime
                        // of the script's argument. The filter's own first parameter is by value:
                        // the script gets a copy of the candidates, and rearranging that list
                        // changes nothing in the host's. The list it returns is its answer.
                        callback = [filter](BundleInfoList& candidates, int32_t count, Engine::DateTime expire) {
                            // UnixMicros counts microseconds, so 1,700,000,000,500,000 becomes
                            // 1700000000.5 seconds. The result is always a filled optional: an
                            // empty list from a script arrives as an empty list, not as an absent
                            // answer.
                            return std::optional<BundleInfoList>(
                                filter(candidates, count, static_cast<double>(expire.UnixMicros()) / 1e6));
                        };
                    }
                    m.TryRelease(toReleaseCount, callback);
                })
        .Method("ReleaseBundle", &ResMgr::ReleaseBundle, Defaults(false))
        .StaticField("s_autoReleaseInterval", &ResMgr::s_autoReleaseInterval)
        .StaticField("s_autoReleaseTime", &ResMgr::s_autoReleaseTime)
        .StaticField("s_bundleCapacity", &ResMgr::s_bundleCapacity)
        .StaticField("s_expireTime", &ResMgr::s_expireTime)
        .StaticField("DisableAutoReleaseAb", &ResMgr::DisableAutoReleaseAb)
        .StaticField("FeatureAutoReleaseAbVersion", &ResMgr::FeatureAutoReleaseAbVersion)
        .StaticProperty("cancelCts", [] { return ResMgr::cancelCts(); });
}

void BindBundleRecord(Types& types) {
    types.Enum<BundleState>("Korvane.BundleState");
    // Fields such as state and refCount are bound to the live record, so a script's write changes
    // what the host reads next. devicePath, downloadPath and ab have getters only, so scripts can
    // read but not replace them; isReadDirect and useStreaming can be written, but through their
    // setters.
    types.Class<AssetBundleInfo>("Korvane.AssetBundleInfo")
        .Field("state", &AssetBundleInfo::state)
        .Field("refCount", &AssetBundleInfo::refCount)
        .Field("realPath", &AssetBundleInfo::realPath)
        .Field("bundleName", &AssetBundleInfo::bundleName)
        .Field("isDynamic", &AssetBundleInfo::isDynamic)
        .Property("devicePath", [](const AssetBundleInfo& r) { return r.devicePath; })
        .Property("downloadPath", [](const AssetBundleInfo& r) { return r.downloadPath; })
        .Property("ab", [](const AssetBundleInfo& r) { return r.ab; })
        .Property("Loaded", &AssetBundleInfo::Loaded)
        .Property("Released", &AssetBundleInfo::Released)
        .Property("IsInUse", &AssetBundleInfo::IsInUse)
        .Property("isReadDirect", &AssetBundleInfo::isReadDirect, &AssetBundleInfo::setIsReadDirect)
        .Property("useStreaming", &AssetBundleInfo::useStreaming, &AssetBundleInfo::setUseStreaming)
        .StaticField("luaLoadDynamicRes", &AssetBundleInfo::luaLoadDynamicRes())
        .StaticField("verboseLog", &AssetBundleInfo::verboseLog())
        .Method("LoadBundle", &AssetBundleInfo::LoadBundle, Defaults(false))
        .Method("LoadBundleAsync", &AssetBundleInfo::LoadBundleAsync, Defaults(false))
        .Method("Release", &AssetBundleInfo::Release, Defaults(false));
}

// Stage and useBackup are bound through returned references, so scripts write straight to the
// host's values. Reading ins gives a copy, because its getter returns by value: a script that
// edits the table it got leaves the host's configuration as it was, and has to assign the table
// back to ins for the change to count. LoadFromJson and Config are wrapped in Engine::Json so that
// they reach scripts in a form the registry can convert.
void BindGate(Types& types) {
    types.Class<GateConfig>("Korvane.GateConfig")
        .StaticField("Stage", &GateConfig::Stage())
        .StaticField("useBackup", &GateConfig::useBackup())
        // The configuration reaches scripts as tables; a script that replaces it with nil has it
        // read again from the package.
        .StaticProperty(
            "ins", [] { return GateConfig::ins(); },
            [](std::optional<Engine::Json> config) { GateConfig::ins() = std::move(config); })
        .Static("LoadFromJson", [] { return Engine::Json(GateConfig::LoadFromJson()); })
        .Static("Config", [] { return Engine::Json(GateConfig::Config()); })
        .Static("GetStage", &GateConfig::GetStage)
        .Static("RawGet", &GateConfig::RawGet)
        .Static("GetValue", &GateConfig::GetValue)
        .Static("IsProduction", &GateConfig::IsProduction)
        .Static("IsDev", &GateConfig::IsDev)
        .Static("IsRelease", &GateConfig::IsRelease)
        .Static("CheckIsPreRelease", &GateConfig::CheckIsPreRelease)
        .Static("IsUseBackup", &GateConfig::IsUseBackup)
        .Static("GateUrl", &GateConfig::GateUrl)
        .Static("GateHost", &GateConfig::GateHost)
        .Static("DefaultGateHost", &GateConfig::DefaultGateHost)
        .Static("GetBackupHost", &GateConfig::GetBackupHost)
        .Static("Hosts", &GateConfig::Hosts)
        .Static("ParseBackupGate", &GateConfig::ParseBackupGate)
        .Static("UseNextHost", &GateConfig::UseNextHost)
        .Static("UseNextCDN", &GateConfig::UseNextCDN)
        .Static("HotUpdateUrl", &GateConfig::HotUpdateUrl)
        .Static("WhiteHotupdateUrl", &GateConfig::WhiteHotupdateUrl)
        .Static("GetCountry", &GateConfig::GetCountry)
        .Static("SetCountry", &GateConfig::SetCountry)
        .Static("CleanCountryInfo", &GateConfig::CleanCountryInfo);
}

void BindPools(Types& types) {
    types.Class<ObjWrapper>("Korvane.ObjWrapper")
        .Method("Load", &ObjWrapper::Load, Defaults(false))
        .Method("InitObj", &ObjWrapper::InitObj)
        .Method("SetAssetLoadCallback", &ObjWrapper::SetAssetLoadCallback)
        .Method("Dispose", &ObjWrapper::Dispose)
        .Method("Enable", &ObjWrapper::Enable)
        .Method("Destroy", &ObjWrapper::Destroy)
        .Method("GetUUID", &ObjWrapper::GetUUID)
        .Method("GetRoot", &ObjWrapper::GetRoot)
        .Method("GetRealGameObject", &ObjWrapper::GetRealGameObject)
        .Method("GetAssetPath", &ObjWrapper::GetAssetPath)
        .Method("SetActive", &ObjWrapper::SetActive)
        .Method("SetParent", &ObjWrapper::SetParent)
        .Property("Disposed", &ObjWrapper::Disposed);
    // Instance is a function asked at each read. It can be null, which is why the restart tests it
    // before calling DeInit. CanExecuteDeInit is a stored value behind a reference, so scripts can
    // set it as well as read it.
    types.Class<ObjWrapperMgr, Engine::Component>("Korvane.ObjWrapperMgr")
        .Static("CreateMgr", &ObjWrapperMgr::CreateMgr)
        .Method("Create", &ObjWrapperMgr::Create, Defaults(false))
        .Method("DeInit", &ObjWrapperMgr::DeInit)
        .Method("Init", &ObjWrapperMgr::Init)
        .Method("Release", &ObjWrapperMgr::Release)
        .StaticProperty("Instance", &ObjWrapperMgr::Instance)
        .StaticField("CanExecuteDeInit", &ObjWrapperMgr::CanExecuteDeInit());
    types.Class<GameObjectPool>("Korvane.GameObjectPool")
        .Field("poolSize", &GameObjectPool::poolSize)
        .Field("poolName", &GameObjectPool::poolName)
        .Method("NextAvailableObject", &GameObjectPool::NextAvailableObject)
        .Method("ReturnObjectToPool", &GameObjectPool::ReturnObjectToPool);
    // The lambdas pin the signatures that address a pool by its name. The restart destroys this
    // component and the next QDGame adds a new one, so a manager kept from before a restart must
    // not be used; read Instance again.
    types.Class<ObjectPoolManager, Engine::Component>("Korvane.ObjectPoolManager")
        .Method("CreatePool", [](ObjectPoolManager& m, const std::string& poolName, int32_t initSize,
                                 const std::string& prefab) { return m.CreatePool(poolName, initSize, prefab); })
        .Method("Get", [](ObjectPoolManager& m, const std::string& poolName) { return m.Get(poolName); })
        .Method("GetPool", [](const ObjectPoolManager& m, const std::string& poolName) { return m.GetPool(poolName); })
        .Method("IsExistPool", &ObjectPoolManager::IsExistPool)
        .Method("Release", [](ObjectPoolManager& m, const std::string& poolName,
                              Engine::SceneObject* go) { m.Release(poolName, go); })
        .StaticProperty("Instance", &ObjectPoolManager::Instance);
}

void BindVersions(Types& types) {
    types.Enum<UpdateType>("Korvane.UpdateType");
    types.Enum<LossReason>("Korvane.LossReason");
    // String, Main, Sub and Fix are separate members: writing Fix from a script changes that
    // number and leaves String with the old text. To change a version as a whole, construct a new
    // one from its text.
    types.Class<Version>("Korvane.Version")
        .Constructor([](const std::string& text) { return Version(text); })
        .Field("String", &Version::String)
        .Field("Main", &Version::Main)
        .Field("Sub", &Version::Sub)
        .Field("Fix", &Version::Fix)
        .Static("GetLocalVersion", &Version::GetLocalVersion)
        .Static("GetInAppVersion", &Version::GetInAppVersion)
        .StaticProperty("VersionFileName", [] { return std::string(Version::VersionFileName); })
        .StaticProperty("VersionListFileName", [] { return std::string(Version::VersionListFileName); })
        .StaticProperty("TransferedVersionFileName", [] { return std::string(Version::TransferedVersionFileName); });
    types.Class<LossTrack>("Korvane.LossTrack")
        .StaticProperty("EventName", [] { return std::string(LossTrack::EventName); })
        .Static("Add", &LossTrack::Add)
        .Static("AddCustomReason", &LossTrack::AddCustomReason);
    using G = GameVersion;
    // UpdateType names two things: the enum registered above as Korvane.UpdateType, and this
    // class's static field, which scripts reach as Korvane.GameVersion.UpdateType. The fields,
    // CheckVersionTimeout and DisableUpdate among them, are bound by address, so a write takes
    // effect when the host next reads the value. CleanHotUpdateStatus is also what Main::Init
    // calls when the loading screen fails to open.
    types.Class<G>("Korvane.GameVersion")
        .Static("CheckUpdate", &G::CheckUpdate)
        .Static("CleanHotUpdateRes", &G::CleanHotUpdateRes)
        .Static("CleanHotUpdateStatus", &G::CleanHotUpdateStatus)
        .Static("SetLocalVersion", &G::SetLocalVersion)
        .Static("SetLocalVersionList", &G::SetLocalVersionList)
        .Static("VersionHost", &G::VersionHost)
        .Static("VersionHostUrl", &G::VersionHostUrl)
        .Static("VersionListUrl", &G::VersionListUrl)
        .Static("IsWindows", &G::IsWindows)
        .Static("DynamicResVersion", &G::DynamicResVersion)
        .Static("AppStoreAudit", &G::AppStoreAudit)
        .Static("ShowDebugTools", &G::ShowDebugTools)
        .StaticField("LocalVersion", &G::LocalVersion)
        .StaticField("InAppVersion", &G::InAppVersion)
        .StaticField("RemoteVersion", &G::RemoteVersion)
        .StaticField("IsWhiteDevice", &G::IsWhiteDevice)
        .StaticField("UpdateType", &G::UpdateType)
        .StaticField("retryCount", &G::retryCount)
        .StaticField("Country", &G::Country)
        .StaticField("CheckVersionTimeout", &G::CheckVersionTimeout)
        .StaticField("DisableUpdate", &G::DisableUpdate);
}

void BindDownloads(Types& types) {
    // A plain record: the constructor takes nothing and value-initialises, and the script then
    // fills the fields before handing it to a Downloader or a DownloadTask.
    types.Class<FileVersion>("Korvane.FileVersion")
        .Constructor([] { return FileVersion{}; })
        .Field("Name", &FileVersion::Name)
        .Field("Url", &FileVersion::Url)
        .Field("MD5", &FileVersion::MD5)
        .Field("Size", &FileVersion::Size)
        .Field("Priority", &FileVersion::Priority);
    // The two constructors are told apart by argument count, two against four. Files is a getter
    // that copies the entries into a new vector, so editing the list a script receives does not
    // change the downloader's own, while the counts and sizes are live fields. OnFileDowloaded the
    // method and onFileDownloaded the field are different members, and their spelling is part of
    // the script interface.
    types.Class<Downloader>("Korvane.Downloader")
        .Constructor([](int32_t maxDownload, std::string writePrefix) {
            // Built as a shared pointer so that a script and a host holder can keep the same
            // downloader alive. writePrefix arrived by value and can be moved on.
            return std::make_shared<Downloader>(maxDownload, std::move(writePrefix));
        })
        .Constructor([](int32_t maxDownload, const std::vector<FileVersion>& files,
                        Downloader::ProgressCallback progress, std::string writePrefix) {
            return std::make_shared<Downloader>(maxDownload, files, std::move(progress), std::move(writePrefix));
        })
        .Method("AddTask", &Downloader::AddTask)
        .Method("SetMaxDownload", &Downloader::SetMaxDownload)
        .Method("OnFileDowloaded", &Downloader::OnFileDowloaded)
        .Method("OnFileProgress", &Downloader::OnFileProgress)
        .Method("Start", &Downloader::Start)
        .Field("MaxDownload", &Downloader::MaxDownload)
        .Property("Files", [](const Downloader& d) { return std::vector<FileVersion>(d.Files.begin(), d.Files.end()); })
        .Field("WritePrefix", &Downloader::WritePrefix)
        .Field("TotalCount", &Downloader::TotalCount)
        .Field("FinishedCount", &Downloader::FinishedCount)
        .Field("TotalSize", &Downloader::TotalSize)
        .Field("FinishedSize", &Downloader::FinishedSize)
        .Field("downloading", &Downloader::downloading)
        .Field("Progress", &Downloader::Progress)
        .Field("onFileDownloaded", &Downloader::onFileDownloaded)
        .Field("onFileProgress", &Downloader::onFileProgress);
    types.Class<DownloadTask>("Korvane.DownloadTask")
        .Constructor([](FileVersion remoteFile, std::string writeTo) {
            // remoteFile is the lambda's own copy, moved into the task, so changing the
            // FileVersion in the script afterwards does not reach this task. Scripts read the
            // outcome from the task's fields: Success, Error and DownloadedSize.
            return std::make_shared<DownloadTask>(std::move(remoteFile), std::move(writeTo));
        })
        .Method("Start", &DownloadTask::Start)
        .Static("CheckFile", &DownloadTask::CheckFile)
        .Static("WriteFile", &DownloadTask::WriteFile)
        .Field("RemoteFile", &DownloadTask::RemoteFile)
        .Field("WriteTo", &DownloadTask::WriteTo)
        .Field("DownloadedSize", &DownloadTask::DownloadedSize)
        .Field("Success", &DownloadTask::Success)
        .Field("Error", &DownloadTask::Error);
}

}  // namespace

void BindContent(Types& types) {
    BindPaths(types);
    BindBundleRecord(types);
    auto resMgr = types.Class<ResMgr>("Korvane.ResMgr");
    resMgr.StaticProperty("Instance", &ResMgr::Instance);
    // The four helpers take this one builder in turn and add to the same Korvane.ResMgr class.
    // Leaving one out would remove its members from scripts without a compile error in the others.
    BindFiles(resMgr);
    BindBundles(resMgr);
    BindTypedFront(resMgr);
    BindRelease(resMgr);
    BindGate(types);
    BindPools(types);
    BindVersions(types);
    BindDownloads(types);
    BindLoadingScreen(types);
}

}  // namespace Korvane

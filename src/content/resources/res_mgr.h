#pragma once
/// The resource manager: turns every asset path into a bundle file and an asset, with reference
/// counts on both, automatic release of idle bundles, the file helpers over the two content
/// roots, and the Lua source lookup. One instance lives for the whole process; `DisposeAll`
/// empties it without replacing it. Main thread only.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <tsl/ordered_map.h>

#include "content/resources/asset_bundle_info.h"
#include "content/resources/bundle_config.h"
#include "content/resources/k_resource_module.h"
#include "core/bytes.h"
#include "core/cancellation.h"
#include "core/task.h"
#include "core/time.h"

namespace Engine {
class AssetBundleManifest;
class ObjectTemplate;
class TextAsset;
class AudioClip;
class Sprite;
class SpriteAtlas;
class Material;
class Texture2D;
class SceneObject;
class Asset;
}  // namespace Engine

namespace Korvane {

template <class T>
class AssetInfo;

/// Bundle records by bundle name, in the order they were made.
using BundleInfoTable = tsl::ordered_map<std::string, std::shared_ptr<AssetBundleInfo>>;
using BundleInfoList = std::vector<std::shared_ptr<AssetBundleInfo>>;
/// Chooses, from the candidates of a release run, the records to unload; may give none.
using ReleaseAssetBundleFilterCallback = std::function<std::optional<BundleInfoList>(
    BundleInfoList& candidates, int32_t toReleaseCount, Engine::DateTime expireTime)>;

/// A Lua code bundle as the Lua lookup opened it.
struct LuaAssetBundleInfo {
    LuaAssetBundleInfo(bool readDirect, bool useStreaming, std::string luaFile);
    void LoadBundle(bool fromDep = false);
    /// The source of `luaPath`, named inside the bundle by the md5 of its lower-cased path.
    std::optional<Engine::Bytes> GetLuaFile(const std::string& luaPath) const;
    void UpdatePath() {}
    void ResetState() {}
    void UnloadBundle() {}

    bool useStreaming = false;
    bool isReadDirect = false;
    std::shared_ptr<Engine::AssetBundle> ab;
    std::string path;
};

class ResMgr : public IAssetBundleSource, public std::enable_shared_from_this<ResMgr> {
public:
    static constexpr const char* VersionFileName = "version.txt";
    static constexpr const char* StageFileName = "stage";
    static constexpr const char* LUA_VERSION = "v2";

    static const std::shared_ptr<ResMgr>& Instance();
    ResMgr();

    // ---- Content roots and files ----
    static bool IsReadDirect();
    static void SetFileSearchStrategy();
    static std::string GetLocalVersion();
    static std::string GetLocalStage();
    static std::string GetPackageVersion();
    static std::string GetPackageStage();
    /// Whether `self` is a strictly greater "Main.Sub.Fix" than `other`.
    static bool IsBiggerThan(const std::string& self, const std::string& other);
    static std::optional<Engine::Bytes> LoadFileBytes(const std::string& relPath, bool containDocFiles);
    static Engine::Bytes LoadInAppFileBytes(const std::string& relPath);
    static std::string LoadAndUnzipFile(const std::string& relpath);
    static std::string LoadAndUnzipInAppFile(const std::string& relpath);
    static void CopyFile(const std::string& relPath);
    static void WriteDocFile(const std::string& relPath, Engine::ByteSpan content);
    /// False for a path that could leave the root it is taken below (absolute, a drive, "..").
    static bool StaysInside(const std::string& relPath);
    /// Where the bundle file lies; none in direct-read mode, or when the file is in neither
    /// root, or when the name would lead outside the bundle folder.
    static std::optional<std::string> GetBundleDevicePath(const std::string& bundlePath, const std::string& dirName,
                                                          bool isReadDirect, bool useStreaming);
    void SetLanguage(const std::string& language);
    void ChangeLanguage(const std::string& path);
    static std::optional<Engine::Bytes> getCachedFiles(std::string& relPath);
    static std::map<std::string, std::string>& I18nList();
    static std::map<std::string, std::string>& toCacheDirs();
    static std::map<std::string, std::string>& cachedLuaFiles();

    // ---- Lua sources ----
    /// The scripts' own switch ("_IsForceReadLuaDirect"): Lua files read straight from disk.
    static bool& forceReadLuaDirect();
    static bool IsForceReadLuaDirect();
    /// `relPath` ends in ".lua"; on return it names the file as found.
    static std::optional<Engine::Bytes> GetLuaFile(std::string& relPath);
    static std::optional<Engine::Bytes> LoadLuaFromFileOnDevice(const std::string& filePath);
    /// `relPath` is the module path without extension.
    static bool LuaFileExist(const std::string& relPath);
    static std::map<std::string, LuaAssetBundleInfo>& luaBundleInfoCaches();

    // ---- Catalogues ----
    static std::shared_ptr<Engine::AssetBundle> ConfBundle();
    static const std::vector<BundleSetting>& GetBundleSetting();
    /// isDep false: (bundle name or none, matched key); true: (bundle name, its directory or none).
    static std::pair<std::optional<std::string>, std::optional<std::string>> GetBundleNameTuple(const std::string& path,
                                                                                                bool isDep);
    static std::optional<std::string> TryGetBundleName(const std::string& path);

    // ---- Bundle records ----
    std::shared_ptr<AssetBundleInfo> GetAssetBundleInfo(const std::string& assetPath, bool disableCreate = false,
                                                        bool isDep = false);
    std::shared_ptr<AssetBundleInfo> LoadBundle(const std::string& bundleOrAssetPath, bool loadAllAssets = false);
    Engine::Task<std::shared_ptr<AssetBundleInfo>> LoadBundleAsync(std::string bundleOrAssetPath,
                                                                   bool loadAllAssets = false);
    void LoadBundleDependency(AssetBundleInfo& record) override;
    void ReleaseBundleDependency(AssetBundleInfo& record) override;
    Engine::Task<void> LoadBundleDependencyAsync(std::shared_ptr<AssetBundleInfo> record) override;
    /// Loads it on first use, with one retry from the package; throws when neither copy has it.
    static std::shared_ptr<Engine::AssetBundleManifest> BundleManifest();
    static bool& LogVerbose();
    static BundleInfoTable& bundleInfoCaches();
    static Engine::CancellationSource& cancelCts();

    // ---- Asset records (templates in asset_info.h) ----
    template <class T>
    static std::shared_ptr<AssetInfo<T>> GetAssetInfo(const std::string& name);
    template <class T>
    std::shared_ptr<T> GetAsset(const std::string& name);
    template <class T>
    Engine::Task<std::shared_ptr<T>> GetAssetAsync(std::string name);
    /// The table must not hold `name` yet.
    template <class T>
    static void CommitAddAssetCache(const std::string& name, std::shared_ptr<AssetInfo<T>> asset);
    /// Only the very record leaves: a newer one of the same path stays.
    template <class T>
    static void CommitDelAssetCache(const std::string& name, const AssetInfo<T>* asset);
    template <class T>
    static void ReleaseAssetByName(const std::string& name, uint32_t refCount = 1);
    /// A synchronous get of a record that an asynchronous get made and has not loaded yet: this
    /// get finishes the bundle's open and loads the asset at once.
    template <class T>
    std::shared_ptr<T> GetAssetMadeByPendingLoad(std::shared_ptr<AssetInfo<T>> record);
    /// Empties the record table of every asset type.
    static void ClearAssetCache();
    static void DisposeAssets();

    std::shared_ptr<Engine::ObjectTemplate> GetPrefab(const std::string& name);
    void LoadPrefab(const std::string& name);
    Engine::SceneObject* Instantiate(const std::string& prefabName);
    Engine::Task<std::shared_ptr<Engine::ObjectTemplate>> GetPrefabAsync(const std::string& name);
    void ReleasePrefab(const std::string& name, uint32_t refCount = 1);
    void LoadObject(const std::string& name);
    std::shared_ptr<Engine::Sprite> GetSprite(const std::string& name);
    Engine::Task<std::shared_ptr<Engine::Sprite>> GetSpriteAsync(const std::string& name);
    void ReleaseSprite(const std::string& name, uint32_t refCount = 1);
    /// The sprite `spriteName` of the atlas at `atlasName`, taking one reference on the atlas.
    std::shared_ptr<Engine::Sprite> GetAtlasSprite(const std::string& atlasName, const std::string& spriteName);
    Engine::Task<std::shared_ptr<Engine::Sprite>> GetAtlasSpriteAsync(std::string atlasName, std::string spriteName);
    void ReleaseSpriteAtlas(const std::string& atlasName, uint32_t refCount = 1);
    std::shared_ptr<Engine::TextAsset> GetTextAsset(const std::string& relPath);
    std::shared_ptr<Engine::AudioClip> GetAudioClip(const std::string& relPath);
    Engine::Task<std::shared_ptr<Engine::TextAsset>> GetTextAssetAsync(const std::string& name);
    std::optional<std::string> GetText(const std::string& relPath);
    void ReleaseTextAsset(const std::string& name, uint32_t refCount = 1);
    std::shared_ptr<Engine::Material> GetMaterial(const std::string& name);
    Engine::Task<std::shared_ptr<Engine::Material>> GetMaterialAsync(const std::string& name);
    void ReleaseMaterial(const std::string& name, uint32_t refCount = 1);
    std::shared_ptr<Engine::Texture2D> GetTexture(const std::string& textureName);
    Engine::Task<std::shared_ptr<Engine::Texture2D>> GetTexture2DAsync(const std::string& textureName);
    void ReleaseTexture(const std::string& name, uint32_t refCount = 1);
    void LoadSpriteAtlas(const std::string&) {}
    void LoadTextureSync(const std::string&) {}
    std::shared_ptr<Engine::AssetBundle> GetAssetBundle(const std::string& bundleOrAssetPath);
    /// With `disableCreate`, a bundle without record gives none instead of a new record.
    std::shared_ptr<Engine::AssetBundle> GetAssetBundle(const std::string& bundleOrAssetPath, bool disableCreate);

    // ---- Release ----
    static inline float s_autoReleaseInterval = 10;  // seconds between two release runs
    static inline float s_autoReleaseTime = 0;       // unscaled seconds since the last run
    static inline int32_t s_bundleCapacity = 10;     // records held before the capacity rule applies
    static inline float s_expireTime = 10;           // idle seconds; >= the largest float: no idle rule
    static inline bool DisableAutoReleaseAb = false;
    static inline int32_t FeatureAutoReleaseAbVersion = 1;

    void Update();
    void TriggerRelease();
    void TryRelease(int32_t toReleaseCount, const ReleaseAssetBundleFilterCallback& releaseBundleFilterCallback);
    static void GetCanReleaseObjects(BundleInfoList& results);
    std::optional<BundleInfoList> DefaultReleaseBundleFilterCallback(BundleInfoList& candidateObjects,
                                                                     int32_t toReleaseCount,
                                                                     Engine::DateTime expireTime);
    void ReleaseBundle(const std::string& bundlePath, bool Unload = false);
    static void DisposeAll();
    void InitReleaseBundleInfo();
    void DeInitReleaseBundleInfo() {}

private:
    /// Forgets the catalogue bundle, the manifest and the bundle settings.
    static void ForgetHeldBundles();
    /// The full dependency list of a record; throws for a bundle that depends on itself.
    std::vector<std::string> DependenciesOf(const AssetBundleInfo& record);

    BundleInfoList _cachedCanReleaseObjects;
    BundleInfoList _cachedToReleaseObjects;
    ReleaseAssetBundleFilterCallback _defaultReleaseBundleFilterCallback;
};

}  // namespace Korvane

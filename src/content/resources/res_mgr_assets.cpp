// The resource manager's typed front over the asset records, and the clearing of all records.
#include <vector>

#include "content/ports.h"
#include "content/resources/asset_info.h"
#include "content/resources/res_mgr.h"
#include "core/format.h"
#include "engine/assets/object_template.h"
#include "engine/assets/text_asset.h"
#include "engine/audio/audio_clip.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"
#include "engine/render/texture.h"
#include "engine/scene/log.h"
#include "framework/kv_log.h"
#include "framework/log.h"

namespace Korvane {

namespace {

// Gives callers one plain function per asset kind, so that they name a kind and not a template
// argument. The getters go to GetAsset or GetAssetAsync and the releases to ReleaseAssetByName,
// with the asset's name or path as the key. Clearing works through a shared list of plain
// functions: RegisterTable adds one, and ClearAssetCache runs them without knowing the types
// behind them. DisposeAssets builds on that, and also drops the bundle records and cancels
// outstanding work.
std::vector<void (*)()>& Tables() {
    static std::vector<void (*)()> clears;
    return clears;
}

}  // namespace

namespace AssetRecords {

// The list is a static inside Tables(), built on first use, so registering from another file's
// static initialiser works whatever the initialisation order. Duplicates are kept: a function
// registered twice runs twice on a clear.
void RegisterTable(void (*clear)()) { Tables().push_back(clear); }

void LogLoadFailed(const std::string& name) { KVDebug::KVLog::Error("asset load failed {0}", {name}); }

// The arguments follow the placeholders, not the parameters: asked 3 and held 2 for "ui/a" reads
// "Releasing 3 references of ui/a, which holds 2".
void LogOverRelease(const std::string& name, uint32_t asked, uint32_t held) {
    KVDebug::KVLog::Error("Releasing {0} references of {1}, which holds {2}", {asked, name, held});
}

void LogReleaseCount(uint32_t count) { Log::Info("release current ref count {0}", {count}); }

void LogMissing(const std::string& name) { Engine::Debug::LogError(Engine::Format("尝试加载不存在的资源:{0}", name)); }

// The format may use {0} for the name and {1} for the frame number. The text is built after the
// LogVerbose check, so a quiet run does no formatting.
void Trace(std::string_view format, const std::string& name) {
    if (ResMgr::LogVerbose()) Engine::Debug::Log(Engine::Format(format, name, ContentPort().frameCount()));
}

void TraceResult(const std::string& name, const std::string& asset) {
    Engine::Debug::Log(Engine::Format(" ab ResMgr.GetAssetAsync: after GetAssetAsync : {0}, {1}, {2}", name, asset,
                                      ContentPort().frameCount()));
}

}  // namespace AssetRecords

void ResMgr::ClearAssetCache() {
    // Runs in order of registration. A clear must not call RegisterTable, since growing the vector
    // would invalidate this loop.
    for (auto clear : Tables())
        clear();
}

void ResMgr::DisposeAssets() {
    // This drops the table's own references; a record that is still shared elsewhere lives on
    // until that holder lets go.
    bundleInfoCaches().clear();
    luaBundleInfoCaches().clear();
    ClearAssetCache();
    cancelCts().Cancel();
    // Replaces the cancelled source, so that records made from now on take their token from a
    // fresh one.
    cancelCts() = Engine::CancellationSource();
}

std::shared_ptr<Engine::ObjectTemplate> ResMgr::GetPrefab(const std::string& name) {
    return GetAsset<Engine::ObjectTemplate>(name);
}
// Called for the loading alone; the returned pointer is dropped.
void ResMgr::LoadPrefab(const std::string& name) { GetAsset<Engine::ObjectTemplate>(name); }

// Returns null when the prefab cannot be had, so the caller has to check before using the object.
Engine::SceneObject* ResMgr::Instantiate(const std::string& prefabName) {
    auto prefab = GetPrefab(prefabName);
    return prefab ? Engine::Instantiate(*prefab) : nullptr;
}

Engine::Task<std::shared_ptr<Engine::ObjectTemplate>> ResMgr::GetPrefabAsync(const std::string& name) {
    return GetAssetAsync<Engine::ObjectTemplate>(name);
}
void ResMgr::ReleasePrefab(const std::string& name, uint32_t refCount) {
    ReleaseAssetByName<Engine::ObjectTemplate>(name, refCount);
}
void ResMgr::LoadObject(const std::string& name) { GetAsset<Engine::Asset>(name); }

std::shared_ptr<Engine::Sprite> ResMgr::GetSprite(const std::string& name) { return GetAsset<Engine::Sprite>(name); }
Engine::Task<std::shared_ptr<Engine::Sprite>> ResMgr::GetSpriteAsync(const std::string& name) {
    return GetAssetAsync<Engine::Sprite>(name);
}
void ResMgr::ReleaseSprite(const std::string& name, uint32_t refCount) {
    ReleaseAssetByName<Engine::Sprite>(name, refCount);
}

std::shared_ptr<Engine::Sprite> ResMgr::GetAtlasSprite(const std::string& atlasName, const std::string& spriteName) {
    auto atlas = GetAsset<Engine::SpriteAtlas>(atlasName);
    return atlas ? atlas->GetSprite(spriteName) : nullptr;
}
// Both names are taken by value because the coroutine still needs spriteName after the wait, when
// the caller's strings may be gone.
Engine::Task<std::shared_ptr<Engine::Sprite>> ResMgr::GetAtlasSpriteAsync(std::string atlasName,
                                                                          std::string spriteName) {
    // Keeps the manager alive while the coroutine is suspended.
    auto self = shared_from_this();
    auto load = GetAssetAsync<Engine::SpriteAtlas>(atlasName);
    auto atlas = co_await load;
    co_return atlas ? atlas->GetSprite(spriteName) : nullptr;
}
void ResMgr::ReleaseSpriteAtlas(const std::string& atlasName, uint32_t refCount) {
    ReleaseAssetByName<Engine::SpriteAtlas>(atlasName, refCount);
}

std::shared_ptr<Engine::TextAsset> ResMgr::GetTextAsset(const std::string& relPath) {
    return GetAsset<Engine::TextAsset>(relPath);
}
std::shared_ptr<Engine::AudioClip> ResMgr::GetAudioClip(const std::string& relPath) {
    return GetAsset<Engine::AudioClip>(relPath);
}
Engine::Task<std::shared_ptr<Engine::TextAsset>> ResMgr::GetTextAssetAsync(const std::string& name) {
    return GetAssetAsync<Engine::TextAsset>(name);
}
// Keeps two cases apart: no such asset gives nullopt, while an asset without content gives an
// empty string.
std::optional<std::string> ResMgr::GetText(const std::string& relPath) {
    auto text = GetTextAsset(relPath);
    if (!text) return std::nullopt;
    return text->text();
}
void ResMgr::ReleaseTextAsset(const std::string& name, uint32_t refCount) {
    ReleaseAssetByName<Engine::TextAsset>(name, refCount);
}

std::shared_ptr<Engine::Material> ResMgr::GetMaterial(const std::string& name) {
    return GetAsset<Engine::Material>(name);
}
Engine::Task<std::shared_ptr<Engine::Material>> ResMgr::GetMaterialAsync(const std::string& name) {
    return GetAssetAsync<Engine::Material>(name);
}
void ResMgr::ReleaseMaterial(const std::string& name, uint32_t refCount) {
    ReleaseAssetByName<Engine::Material>(name, refCount);
}

std::shared_ptr<Engine::Texture2D> ResMgr::GetTexture(const std::string& textureName) {
    return GetAsset<Engine::Texture2D>(textureName);
}
Engine::Task<std::shared_ptr<Engine::Texture2D>> ResMgr::GetTexture2DAsync(const std::string& textureName) {
    return GetAssetAsync<Engine::Texture2D>(textureName);
}
void ResMgr::ReleaseTexture(const std::string& name, uint32_t refCount) {
    ReleaseAssetByName<Engine::Texture2D>(name, refCount);
}

std::shared_ptr<Engine::AssetBundle> ResMgr::GetAssetBundle(const std::string& bundleOrAssetPath) {
    return GetAssetBundle(bundleOrAssetPath, false);
}

// With disableCreate set, a path whose bundle has no record yet gives null and starts no load.
std::shared_ptr<Engine::AssetBundle> ResMgr::GetAssetBundle(const std::string& bundleOrAssetPath, bool disableCreate) {
    auto record = GetAssetBundleInfo(bundleOrAssetPath, disableCreate);
    if (!record) return nullptr;
    // A record can outlive its bundle, so one that was never opened or has been unloaded since is
    // loaded again here. The result may still be null if that load fails.
    if (!record->ab || !record->ab->IsLoaded()) record->LoadBundle(false);
    return record->ab;
}

}  // namespace Korvane

/*
 * Shows external images in UI loaders through a cache shared by url, counting the loaders that use
 * an entry. LoadExternal joins an existing entry or makes one and starts an asynchronous load,
 * whose completion goes through Loaded to the loaders that waited. FreeUrlCached gives a use back,
 * and the last one releases the asset. Loaders may still hold an entry that ClearCache has
 * dropped, so giving back first checks that the cache holds that same entry.
 */
#include "presentation/ui/custom_gloader.h"

#include <algorithm>

#include "content/resources/asset_info.h"
#include "content/resources/res_mgr.h"
#include "engine/render/texture.h"
#include "engine/scene/log.h"
#include "engine/ui/component.h"
#include "engine/ui/texture_wrapper.h"

namespace Korvane {

namespace {

using Engine::UI::TextureWrapper;

// Compares the entry itself and not just the url: after ClearCache the same url may map to a newer
// entry, which the holder of an old one must not touch.
bool IsCurrent(const std::shared_ptr<NTextureLoadInfo>& entry) {
    auto it = CustomGLoader::cached.find(entry->url);
    return it != CustomGLoader::cached.end() && it->second == entry;
}

void Uncache(const std::shared_ptr<NTextureLoadInfo>& entry) {
    if (IsCurrent(entry)) CustomGLoader::cached.erase(entry->url);
}

}  // namespace

// Does nothing while uses remain or after a first disposal, so repeated calls release the asset
// once. Taking the entry out of the cache is left to the caller.
void NTextureLoadInfo::CheckDispose() {
    if (refCount != 0 || isDisposed) return;
    OnLoad.clear();
    ResMgr::ReleaseAssetByName<Engine::Texture2D>(url);
    if (texture) texture->Dispose();
    isDisposed = true;
}

void CustomGLoader::SetUrl(const std::string& url) {
    if (url == this->url()) return;
    // The old use goes first: loading the new url overwrites use_, and the old count could then no
    // longer be lowered.
    FreeUrlCached();
    Loader::SetUrl(url);
    onUrlChanged.Invoke();
}

void CustomGLoader::LoadFromPackage(const std::string& itemURL) {
    Loader::LoadFromPackage(itemURL);
    if (texture() && !component()) onTextureLoad.Invoke();
}

void CustomGLoader::LoadExternal() {
    const std::string& path = url();
    if (path.empty() || path == "null") {
        Engine::Debug::Log("url is null");
        return;
    }
    auto self = std::static_pointer_cast<CustomGLoader>(shared_from_this());
    if (auto it = cached.find(path); it != cached.end()) {
        use_ = it->second;
        use_->refCount += 1;
        if (use_->isLoaded) {
            onExternalLoadSuccess(use_->texture);
        } else {
            use_->OnLoad.push_back(self);
        }
        return;
    }
    auto entry = std::make_shared<NTextureLoadInfo>();
    entry->url = path;
    entry->refCount = 1;
    entry->OnLoad.push_back(self);
    // Cached before the request starts, so a second loader asking meanwhile joins this entry
    // instead of loading again.
    cached[path] = entry;
    use_ = entry;
    ResMgr::Instance()->GetAssetAsync<Engine::Texture2D>(path).Then([entry](const auto& task) {
        std::shared_ptr<Engine::Texture2D> native = task.IsFaulted() ? nullptr : task.Result();
        if (entry->isDisposed) return;  // every user let go meanwhile
        if (!native) {
            // Nothing to show: the waiting loaders stay empty, and the next ask loads again.
            Engine::Debug::LogWarning("CustomGLoader: no texture at " + entry->url);
            // Taken out first because CheckDispose clears OnLoad. The loaders' use_ still points
            // at the disposed entry, which FreeUrlCached later ignores.
            auto waiting = std::move(entry->OnLoad);
            Uncache(entry);
            entry->refCount = 0;
            entry->CheckDispose();
            for (const auto& weak : waiting)
                if (auto loader = weak.lock()) loader->onExternalLoadFailed();
            return;
        }
        auto wrapper = std::make_shared<TextureWrapper>(native);
        // The resource manager owns the native texture; the wrapper only lets go of it.
        wrapper->destroyMethod = Engine::Delegate<void(std::shared_ptr<TextureWrapper>)>::From(
            [](const std::shared_ptr<TextureWrapper>&) {});
        Loaded(entry, wrapper);
    });
}

void CustomGLoader::Loaded(const std::shared_ptr<NTextureLoadInfo>& entry,
                           const std::shared_ptr<TextureWrapper>& texture) {
    entry->texture = texture;
    entry->isLoaded = true;
    // A callback may end in CheckDispose, which clears OnLoad; looping over a moved-out list keeps
    // the iteration valid.
    auto waiting = std::move(entry->OnLoad);
    entry->OnLoad.clear();
    for (const auto& weak : waiting)
        if (auto loader = weak.lock()) loader->onExternalLoadSuccess(texture);
}

void CustomGLoader::onExternalLoadSuccess(const std::shared_ptr<TextureWrapper>& texture) {
    if (LogVerbose) {
        const auto& native = texture ? texture->nativeTexture() : nullptr;
        Engine::Debug::Log("onExternalLoadSuccess, " + (native ? native->Name() : std::string()));
    }
    Loader::onExternalLoadSuccess(texture);
    onTextureLoad.Invoke();
}

void CustomGLoader::FreeUrlCached() {
    auto entry = std::move(use_);
    use_.reset();
    // An entry that the cache no longer holds was given back for every loader already.
    if (!entry || entry->isDisposed || !IsCurrent(entry)) return;
    if (!entry->isLoaded) {
        std::erase_if(entry->OnLoad, [this](const std::weak_ptr<CustomGLoader>& weak) {
            auto loader = weak.lock();
            return !loader || loader.get() == this;
        });
    }
    // With two loaders on one url, the first to leave lowers the count from 2 to 1 and
    // CheckDispose returns at once; the second brings it to 0 and the asset is released.
    entry->refCount -= 1;
    entry->CheckDispose();
    if (entry->isDisposed) Uncache(entry);
}

std::shared_ptr<Engine::UI::Object> CustomGLoader::GetChild(const std::string& name) const {
    return component() ? component()->GetChild(name) : nullptr;
}

void CustomGLoader::Dispose() {
    FreeUrlCached();
    Loader::Dispose();
}

void CustomGLoader::ClearCache() {
    const auto entries = cached;
    for (const auto& [url, entry] : entries) {
        // Forcing the count to 0 makes CheckDispose act even for entries in use; a load still
        // pending finds isDisposed set and drops its result.
        entry->refCount = 0;
        entry->CheckDispose();
    }
    cached.clear();
    callbacks.clear();
}

}  // namespace Korvane

#pragma once
/// The loader of every UI of the game (the boot puts it in place of the toolkit's): it shows a
/// package item as the toolkit does, and any other url as a texture loaded by asset path through
/// the resource manager. External textures are shared by url in a reference-counted cache, loaded
/// once, and given back to the resource manager when the last loader lets go. A loader gives back
/// only the use it took: once the cache has been cleared, a later entry for the same url belongs
/// to the loaders that asked for it since.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/event.h"
#include "engine/ui/loader.h"

namespace Engine::UI {
class Object;
class TextureWrapper;
}  // namespace Engine::UI

namespace Korvane {

class CustomGLoader;

/// One shared external texture, owned by the cache.
struct NTextureLoadInfo {
    std::string url;
    /// Loader uses; 1 for the loader that made the entry.
    uint32_t refCount = 0;
    std::shared_ptr<Engine::UI::TextureWrapper> texture;
    bool isLoaded = false;
    /// Released; a disposed entry is out of the cache.
    bool isDisposed = false;
    /// The loaders waiting for the texture.
    std::vector<std::weak_ptr<CustomGLoader>> OnLoad;

    /// At a count of 0: forgets the waiting loaders, gives the asset back and disposes the texture.
    void CheckDispose();
};

class CustomGLoader : public Engine::UI::Loader {
public:
    /// Raised after an external texture is shown, and after a package image with a texture.
    Engine::Event<> onTextureLoad;
    /// Raised after every url change.
    Engine::Event<> onUrlChanged;

    static inline std::map<std::string, std::shared_ptr<NTextureLoadInfo>> cached;
    /// Every shown external texture is logged while set.
    static inline bool LogVerbose = false;
    /// Kept for the scripts; emptied by ClearCache.
    static inline std::map<std::string, std::vector<std::shared_ptr<CustomGLoader>>> callbacks;

    /// Nothing happens for the current url; otherwise this loader's use of the old url is freed
    /// before the new one loads.
    void SetUrl(const std::string& url) override;
    void onExternalLoadSuccess(const std::shared_ptr<Engine::UI::TextureWrapper>& texture) override;
    /// The child of the shown component, or none.
    std::shared_ptr<Engine::UI::Object> GetChild(const std::string& name) const;
    void Dispose() override;

    /// Releases every cached texture, in use or not; the restart calls it first.
    static void ClearCache();

protected:
    void LoadFromPackage(const std::string& itemURL) override;
    void LoadExternal() override;

private:
    static void Loaded(const std::shared_ptr<NTextureLoadInfo>& entry,
                       const std::shared_ptr<Engine::UI::TextureWrapper>& texture);
    void FreeUrlCached();

    /// The entry this loader holds a use of, if any.
    std::shared_ptr<NTextureLoadInfo> use_;
};

}  // namespace Korvane

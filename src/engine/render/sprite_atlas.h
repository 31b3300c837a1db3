#pragma once
/// Sprite atlases: many sprites cut from one texture, found by name, so that they draw in one
/// batch. A sprite may name an atlas instead of a texture; when no loaded atlas has that tag, the
/// engine asks for it through `SpriteAtlasManager::atlasRequested`, and the sprite takes its
/// texture and rectangle once the answer comes, now or in a later frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/event.h"
#include "engine/assets/asset.h"

namespace Engine {

class Sprite;
class Texture2D;

class SpriteAtlas : public Asset {
public:
    /// The atlas's tag is its asset name.
    const std::string& tag() const { return Name(); }
    int32_t spriteCount() const { return static_cast<int32_t>(sprites_.size()); }
    /// A sprite by name, or none; a name may end in "(Clone)", as copies of sprites have it.
    std::shared_ptr<Sprite> GetSprite(const std::string& name) const;
    const std::vector<std::shared_ptr<Sprite>>& GetSprites() const { return sprites_; }
    bool CanBindTo(const Sprite& sprite) const;

    void Add(std::shared_ptr<Sprite> sprite);

private:
    std::vector<std::shared_ptr<Sprite>> sprites_;
};

/// What a listener of an atlas request calls with the atlas (or none); the first answer counts.
class AtlasRequestCallback {
public:
    explicit AtlasRequestCallback(std::function<void(const std::shared_ptr<SpriteAtlas>&)> answer)
        : answer_(std::move(answer)) {}
    void Invoke(const std::shared_ptr<SpriteAtlas>& atlas);
    bool answered() const { return answered_; }

private:
    std::function<void(const std::shared_ptr<SpriteAtlas>&)> answer_;
    bool answered_ = false;
};

class SpriteAtlasManager {
public:
    using Request = Event<const std::string&, std::shared_ptr<AtlasRequestCallback>>;
    /// Raised with an atlas tag that no loaded atlas holds, once per tag until it is answered.
    static Request& atlasRequested();
    /// Raised with every atlas that answers a request.
    static Event<std::shared_ptr<SpriteAtlas>>& atlasRegistered();

    /// Makes a loaded atlas known by a tag (its own when empty); the sprites waiting for that tag
    /// take their images.
    static void Register(const std::shared_ptr<SpriteAtlas>& atlas, const std::string& tag = {});
    /// A loaded atlas of that tag, or none.
    static std::shared_ptr<SpriteAtlas> Find(const std::string& tag);
    /// Binds a sprite that names an atlas: at once when the atlas is loaded, else when a
    /// listener of `atlasRequested` answers.
    static void Bind(const std::shared_ptr<Sprite>& sprite);
    /// Forgets the waiting sprites and known atlases, for a restart.
    static void Reset();
};

}  // namespace Engine

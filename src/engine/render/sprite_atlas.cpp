/*
 * Joins sprites that name an atlas with the images in it, whichever arrives first. Bind uses a
 * loaded atlas at once; otherwise it puts the sprite on a waiting list and raises a request for
 * the tag. The answer comes back through AtlasRequestCallback to Register, which binds the waiting
 * sprites by name. The shared state holds atlases and sprites weakly, so it keeps neither alive.
 */
#include "engine/render/sprite_atlas.h"

#include <map>

#include "engine/render/sprite.h"

namespace Engine {

namespace {

struct Atlases {
    std::map<std::string, std::weak_ptr<SpriteAtlas>, std::less<>> loaded;
    std::map<std::string, std::vector<std::weak_ptr<Sprite>>, std::less<>> waiting;  // by atlas tag
    SpriteAtlasManager::Request requested;
    Event<std::shared_ptr<SpriteAtlas>> registered;
};

Atlases& TheAtlases() {
    static Atlases atlases;
    return atlases;
}

// Lets a copy named "Hero(Clone)" find "Hero". Only one suffix is cut, and the view points into
// the caller's string, which must outlive it.
std::string_view WithoutClone(std::string_view name) {
    constexpr std::string_view clone = "(Clone)";
    if (name.ends_with(clone)) name.remove_suffix(clone.size());
    return name;
}

}  // namespace

std::shared_ptr<Sprite> SpriteAtlas::GetSprite(const std::string& name) const {
    const std::string_view wanted = WithoutClone(name);
    for (const auto& sprite : sprites_) {
        if (sprite->Name() == wanted) return sprite;
    }
    return nullptr;
}

bool SpriteAtlas::CanBindTo(const Sprite& sprite) const { return GetSprite(sprite.Name()) != nullptr; }

void SpriteAtlas::Add(std::shared_ptr<Sprite> sprite) {
    // Null is dropped here, as GetSprite reads each entry's name without a test.
    if (sprite) sprites_.push_back(std::move(sprite));
}

void AtlasRequestCallback::Invoke(const std::shared_ptr<SpriteAtlas>& atlas) {
    if (answered_) return;
    // Set before the call, so an answer that invokes this again has no effect.
    answered_ = true;
    if (answer_) answer_(atlas);
}

SpriteAtlasManager::Request& SpriteAtlasManager::atlasRequested() { return TheAtlases().requested; }

Event<std::shared_ptr<SpriteAtlas>>& SpriteAtlasManager::atlasRegistered() { return TheAtlases().registered; }

void SpriteAtlasManager::Register(const std::shared_ptr<SpriteAtlas>& atlas, const std::string& tag) {
    if (!atlas) return;
    Atlases& atlases = TheAtlases();
    const std::string& key = tag.empty() ? atlas->tag() : tag;
    atlases.loaded[key] = atlas;
    const auto waiting = atlases.waiting.find(key);
    if (waiting == atlases.waiting.end()) return;
    // Moved out first, because the erase destroys the list.
    std::vector<std::weak_ptr<Sprite>> sprites = std::move(waiting->second);
    atlases.waiting.erase(waiting);
    for (const auto& weak : sprites) {
        if (const auto sprite = weak.lock())
            if (const auto image = atlas->GetSprite(sprite->Name())) sprite->BindTo(*image);
    }
}

std::shared_ptr<SpriteAtlas> SpriteAtlasManager::Find(const std::string& tag) {
    auto& loaded = TheAtlases().loaded;
    const auto it = loaded.find(tag);
    if (it == loaded.end()) return nullptr;
    auto atlas = it->second.lock();
    // With a dead entry gone, the next Bind for this tag asks for the atlas again.
    if (!atlas || atlas->IsDestroyed()) {
        loaded.erase(it);
        return nullptr;
    }
    return atlas;
}

void SpriteAtlasManager::Bind(const std::shared_ptr<Sprite>& sprite) {
    if (!sprite || sprite->atlasTag().empty()) return;
    const std::string tag = sprite->atlasTag();
    if (const auto atlas = Find(tag)) {
        if (const auto image = atlas->GetSprite(sprite->Name())) sprite->BindTo(*image);
        return;
    }
    auto& waiting = TheAtlases().waiting;
    // Has to be read before the indexing below, which creates the entry.
    const bool asked = waiting.contains(tag);
    auto& sprites = waiting[tag];
    std::erase_if(sprites, [](const std::weak_ptr<Sprite>& s) { return s.expired(); });  // of unloaded bundles
    // Queued before the request goes out, since a listener may answer during the event itself.
    sprites.push_back(sprite);
    if (asked) return;
    // The tag is captured by value, as the answer may also come after Bind has returned.
    auto callback = std::make_shared<AtlasRequestCallback>([tag](const std::shared_ptr<SpriteAtlas>& atlas) {
        if (!atlas) {
            TheAtlases().waiting.erase(tag);  // asked again by the next sprite that needs it
            return;
        }
        Register(atlas, tag);
        TheAtlases().registered(atlas);
    });
    TheAtlases().requested(tag, callback);
}

// Sprites already bound keep their image, as they share ownership of the texture.
void SpriteAtlasManager::Reset() {
    TheAtlases().loaded.clear();
    TheAtlases().waiting.clear();
}

}  // namespace Engine

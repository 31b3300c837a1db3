#pragma once
/// Pools effect instances by the asset path of their template. Every instance it ever made stays
/// with it: handed out, it is in the in-use set of its path; dead, it waits until the next late
/// update and then moves to the pool, so an instance that dies in a frame is never handed out
/// again in that frame. The pool hands out the instance pooled last. The boot makes the manager
/// once (`Create`); a restart destroys every instance (`DeInit`) and leaves it empty and working.
#include <memory>
#include <string>

#include <tsl/ordered_map.h>

#include "core/handle.h"
#include "engine/scene/component.h"
#include "framework/indexed_set.h"
#include "presentation/effects/game_effect.h"

namespace Engine {
class SceneObject;
}

namespace Korvane {

class EffectMgr : public Engine::Component {
public:
    using EffectSet = IndexedSet<std::shared_ptr<GameEffect>>;
    using EffectMap = tsl::ordered_map<std::string, EffectSet>;

    /// The manager, or none before `Create`.
    static EffectMgr* Instance();
    /// Makes the manager on a persistent object "EffectMgr", unless one lives.
    static void Create();

    void Init(Engine::SceneObject* root);
    /// Destroys every instance, pooled, in use or waiting, and empties the three maps.
    void DeInit();

    /// An instance marked waiting, not played: the caller places and plays it. None (logged) when
    /// the template cannot be loaded.
    std::shared_ptr<GameEffect> GetEffect(const std::string& assetPath);
    std::shared_ptr<GameEffect> AddWorldEffect(const std::string& assetPath, float x, float y, float z);
    /// Attached to `obj`, offset in world units; without an object, a world effect at the offset.
    std::shared_ptr<GameEffect> AddEffect(const std::string& assetPath, Engine::SceneObject* obj, float offsetX = 0,
                                          float offsetY = 0, float offsetZ = 0);
    void DeleteEffect(const std::shared_ptr<GameEffect>& effect, float delayTime);
    /// Queues a dead effect for the pool; twice is once.
    void DeleteEffectToPool(const std::shared_ptr<GameEffect>& effect);

    void LateUpdate() override;

    Engine::Ref<Engine::SceneObject> EffectRoot;
    EffectMap _poolEffectObjects;
    EffectMap _usingEffectObjects;
    EffectMap _waitToPoolEffectObjects;

private:
    static Engine::Ref<EffectMgr>& Slot();
    std::shared_ptr<GameEffect> TakeEffect(const std::string& assetPath);
    std::shared_ptr<GameEffect> TakePooled(const std::string& assetPath);
    std::shared_ptr<GameEffect> MakeEffect(const std::string& assetPath);
    static EffectSet& SetOf(EffectMap& map, const std::string& assetPath);
};

}  // namespace Korvane

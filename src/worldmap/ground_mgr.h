#pragma once
/// The ground of the world map's current level of detail: one ground object and one "disabled
/// ground" object under the map root, pooled templates that load asynchronously (on-demand
/// content, fetched the first time a level is shown). They follow the level manager.
#include <cstdint>
#include <memory>

#include "core/handle.h"
#include "engine/scene/scene_object.h"
#include "framework/singleton.h"

namespace Korvane {

class ObjWrapper;

/// Marks a ground object; it holds nothing.
class Ground {
public:
    Ground() = default;
};

class GroundMgr : public Singleton<GroundMgr> {
public:
    static constexpr const char* GroundPath = "DynamicRes/Map/Static/Ground/Prefab/WorldGroundLod{0}";
    static constexpr const char* DisableGroundPath = "DynamicRes/Map/Static/Ground/Prefab/WorldDisableGroundLod{0}";

    /// Shows the current level's ground at once, then follows the level's changes.
    void Init(Engine::SceneObject* parent);
    /// Gives both objects back to the pool; no level.
    void DeInit();
    const std::shared_ptr<ObjWrapper>& GetCurGroundWrapper() const { return _curGround; }
    const std::shared_ptr<ObjWrapper>& GetCurDisableGroundWrapper() const { return _curDisableGround; }
    int32_t CurLod() const { return _curLod; }

    void OnLoadChange(int32_t lod);

private:
    friend class Singleton<GroundMgr>;
    GroundMgr() = default;

    void ReleaseObjects();

    std::shared_ptr<ObjWrapper> _curGround;
    std::shared_ptr<ObjWrapper> _curDisableGround;
    Engine::Ref<Engine::SceneObject> _parent;
    int32_t _curLod = -1;
};

}  // namespace Korvane

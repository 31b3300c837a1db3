#pragma once
/// The scene side of the zoom-driven detail: a level mark on an object, monitors that receive
/// (level, zoom value, fraction) and react, the ground monitor that blends the ground material by
/// the fraction, and a component that keeps an object's on-screen size while the camera zooms.
#include <cstdint>
#include <optional>
#include <vector>

#include "core/delegate.h"
#include "core/handle.h"
#include "core/math/vector.h"
#include "engine/render/properties.h"
#include "engine/scene/component.h"

namespace Engine {
class MeshRenderer;
}

namespace Game::Map {

/// The detail level assigned to its object.
class LodMark : public Engine::Component {
public:
    int32_t lodLevel = 0;
};

class ILodMonitor {
public:
    virtual ~ILodMonitor() = default;
    virtual void OnZoom(int32_t lodLevel, float lodValue, float lodPercent) = 0;
};

using ZoomAction = Engine::Delegate<void(int32_t level, float value, float fraction)>;

class LodMonitor : public Engine::Component, public ILodMonitor {
public:
    void OnZoom(int32_t lodLevel, float lodValue, float lodPercent) override;
    void SetOnZoomAction(ZoomAction action) { onZoom = std::move(action); }

    ZoomAction onZoom;
};

/// Calls its monitors in array order between a before and an after callback.
class LodMonitorGroup : public Engine::Component, public ILodMonitor {
public:
    using Action = Engine::Delegate<void(int32_t level, float value, float fraction)>;

    void OnZoom(int32_t lodLevel, float lodValue, float lodPercent) override;
    void OnDestroy() override;
    void SetOnBeforeZoomAction(Action action) { onBeforeZoom = std::move(action); }
    void SetOnAfterZoomAction(Action action) { onAfterZoom = std::move(action); }

    Action onBeforeZoom;
    Action onAfterZoom;
    std::vector<Engine::Ref<LodMonitor>> lodMonitors;  // set in the template
};

/// Marks the levels an entity shows at; it reacts to nothing itself.
class EntityLodMonitor : public LodMonitor {
public:
    void OnZoom(int32_t, float, float) override {}

    int32_t minLod = 0;
    int32_t maxLod = 0;
};

/// Blends the ground material by the fraction, through "_TerrainLerp" of a property block.
class GroundLodMonitor : public LodMonitor {
public:
    static constexpr const char* TerrainLerp = "_TerrainLerp";

    void OnEnable() override;
    void OnZoom(int32_t lodLevel, float lodValue, float lodPercent) override;

    Engine::Ref<Engine::MeshRenderer> groundRenderer;
    std::optional<Engine::MaterialPropertyBlock> groundMatPB;
};

class GroundLodMonitorGroup : public LodMonitorGroup {};

/// Keeps an object's size on screen while the main orthographic camera zooms.
class EntityLodFixedSize : public Engine::Component {
public:
    /// Camera size changes below this are ignored.
    static constexpr float kSizeTolerance = 0.01f;

    void OnEnable() override { oldCameraSize = -1; }
    void OnDisable() override { oldCameraSize = -1; }
    void Update() override;

    float baseSize = 30;
    float oldCameraSize = -1;
    Engine::Vector3 scale;
};

}  // namespace Game::Map

#pragma once
/// Draws the path of a march as a flat strip from its start to its destination, whose remaining
/// part shrinks as the march goes on, and tags the strip with the march id for ray picks. The
/// strip's shader reads "_GoRange" (the fraction still to go), "_MainTex_ST" (tiling and offset)
/// and "_MainColor".
#include <cstdint>
#include <string>

#include "core/handle.h"
#include "core/math/vector.h"
#include "engine/render/properties.h"
#include "engine/scene/component.h"

namespace Engine {
class MeshRenderer;
class SceneObject;
}  // namespace Engine

namespace Korvane {

class MapTroopInfo;

class MarchLine : public Engine::Component {
public:
    /// Times in server seconds; `curTime` is "now" when the march was received.
    void BeginMove(const std::string& uuid, const Engine::Vector3& beginPos, const Engine::Vector3& endPos,
                   int64_t beginTime, int64_t endTime, int64_t curTime);
    void StopMove();
    void SetColor(float r, float g, float b, float a);
    void Update() override;

    bool Moving() const { return _beginMove; }
    const Engine::MaterialPropertyBlock& Block() const { return _propertyBlock; }

    Engine::Ref<Engine::SceneObject> marchLine;  // the strip: a quad with a mesh renderer and a tag
    std::string _uuid;
    Engine::Ref<MapTroopInfo> _mapTroopInfo;
    bool _beginMove = false;
    Engine::Ref<Engine::MeshRenderer> _mr;
    Engine::MaterialPropertyBlock _propertyBlock;
    Engine::Vector3 _beginPos;
    Engine::Vector3 _endPos;
    int64_t _beginTime = 0;
    int64_t _endTime = 0;
    int64_t _curTime = 0;
    float _updateMoveTime = 0;  // real seconds since start-up when the march was received
    float _allNeedTime = 0;     // seconds of the whole march

private:
    void SetUp();
    void Step();
    void Apply();
};

}  // namespace Korvane

/*
 * Lays a strip between two points and drives its shader through a property block. BeginMove stores
 * the march, places the strip and takes the first step; Update then repeats Step until the march
 * is over. Progress is the time already gone when the march was received plus the real time since,
 * so the server's clock is read just once. Changes to the block reach the renderer through Apply.
 */
#include "worldmap/troops/march_line.h"

#include "core/math/mathf.h"
#include "core/math/quaternion.h"
#include "engine/render/renderer.h"
#include "engine/scene/log.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "worldmap/troops/troop_records.h"

namespace Korvane {

namespace {

constexpr float kWidth = 0.1f;       // world units across the strip
constexpr float kTilesPerUnit = 10;  // texture repeats along the strip per world unit

float RealTime() { return static_cast<float>(Engine::Time::realtimeSinceStartup()); }

}  // namespace

void MarchLine::SetUp() {
    if (_mr) return;
    Engine::SceneObject* strip = marchLine.Get();
    if (!strip) return;
    _mr = strip->GetComponent<Engine::MeshRenderer>();
    _propertyBlock = {};
    // Starts from the values already on the renderer, so the first Apply doesn't drop them.
    if (_mr) _mr->GetPropertyBlock(_propertyBlock);
    _mapTroopInfo = strip->GetComponent<MapTroopInfo>();
    if (!_mapTroopInfo) Engine::Debug::LogError("行军线上面没有挂MapTroopInfo");
}

void MarchLine::Apply() {
    if (Engine::MeshRenderer* renderer = _mr.Get()) renderer->SetPropertyBlock(_propertyBlock);
}

void MarchLine::BeginMove(const std::string& uuid, const Engine::Vector3& beginPos, const Engine::Vector3& endPos,
                          int64_t beginTime, int64_t endTime, int64_t curTime) {
    _uuid = uuid;
    SetUp();
    if (MapTroopInfo* tag = _mapTroopInfo.Get()) tag->SetID(uuid);
    // The same march sent again while it runs keeps its original clock and placement, so the strip
    // doesn't jump. The tag's id is updated before this check. curTime isn't compared, as it can
    // differ between messages about one march.
    if (_beginMove && beginPos.x == _beginPos.x && beginPos.y == _beginPos.y && beginPos.z == _beginPos.z &&
        endPos.x == _endPos.x && endPos.y == _endPos.y && endPos.z == _endPos.z && beginTime == _beginTime &&
        endTime == _endTime) {
        return;
    }
    GetTransform()->SetPosition((beginPos + endPos) * 0.5f);
    const float d = Engine::Vector3::Distance(beginPos, endPos);
    if (Engine::SceneObject* strip = marchLine.Get()) {
        Engine::Transform* t = strip->GetTransform();
        t->SetLocalScale({kWidth, d, kWidth});
        // A line of no length has no direction; it keeps the one it has.
        if (beginPos - endPos != Engine::Vector3::zero) t->SetForward(beginPos - endPos);
        // The length was scaled along local y, so the quarter turn about x lays that axis along
        // the march.
        t->Rotate({90, 0, 0}, Engine::Space::Self);
    }
    _propertyBlock.SetVector("_MainTex_ST", {1, d * kTilesPerUnit, 0, 0});
    Apply();
    _beginPos = beginPos;
    _endPos = endPos;
    _beginTime = beginTime;
    _endTime = endTime;
    _curTime = curTime;
    _allNeedTime = static_cast<float>(endTime - beginTime);
    _updateMoveTime = RealTime();
    _beginMove = true;
    GetSceneObject()->SetActive(true);
    Step();
}

void MarchLine::Step() {
    // A march that takes no time is over as soon as it begins.
    const float p = _allNeedTime > 0
                        ? Engine::Mathf::Clamp01(
                              (RealTime() - _updateMoveTime + static_cast<float>(_curTime - _beginTime)) / _allNeedTime)
                        : 1.0f;
    if (p < 1) {
        _propertyBlock.SetFloat("_GoRange", 1 - p);
        Apply();
    } else {
        _beginMove = false;
    }
}

void MarchLine::Update() {
    if (_beginMove) Step();
}

void MarchLine::StopMove() {
    _beginMove = false;
    GetSceneObject()->SetActive(false);
}

void MarchLine::SetColor(float r, float g, float b, float a) {
    // Lets a colour be set before the first BeginMove.
    SetUp();
    _propertyBlock.SetColor("_MainColor", Engine::Color(r, g, b, a));
    Apply();
}

}  // namespace Korvane

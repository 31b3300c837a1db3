/*
 * Converts a camera zoom value into a detail level and a fraction of the way to the next one, and
 * tells the listener. It also holds the curve between drag steps and zoom with its numeric
 * inverse, and stores levels on scene objects through LodMark.
 */
#include "worldmap/city/lod_mgr.h"

#include <algorithm>
#include <cmath>

#include "core/error.h"
#include "engine/scene/scene_object.h"
#include "worldmap/city/lod_monitors.h"

namespace Game::Map {

namespace {

constexpr float kThresholdTolerance = 0.001f;
constexpr float kStepTolerance = 0.01f;

}  // namespace

void LodMgr::UpdateLod(float value) {
    // Calculation comes before the call so that the listener gets matching values. It is called on
    // every update, even when the level stays the same.
    LodValue = value;
    CalcLodInfo();
    if (onLodChanged_) onLodChanged_(LodLevel, LodValue, LodPercent);
}

void LodMgr::CalcLodInfo() {
    const auto& t = LodThresholdValue;
    // Both ends are settled first, so the loop below sees only values between the outer
    // thresholds.
    if (LodValue < t.front() || std::abs(LodValue - t.front()) < kThresholdTolerance) {
        LodLevel = MinLodLevel;
        LodPercent = 0;
        return;
    }
    if (LodValue > t.back() || std::abs(LodValue - t.back()) < kThresholdTolerance) {
        LodLevel = MaxLodLevel;
        LodPercent = 1;
        return;
    }
    for (size_t i = 0; i + 1 < t.size(); ++i) {
        // Thresholds must ascend for the first match to be the right band. Between thresholds of
        // 10 and 20, a value of 15 gives 0.5; exactly 20 belongs to the next band with 0.
        if (LodValue < t[i + 1]) {
            LodLevel = static_cast<int32_t>(i);
            LodPercent = (LodValue - t[i]) / (t[i + 1] - t[i]);
            return;
        }
    }
}

double LodMgr::Step(double x) { return StepA + StepB * x + StepC * x * x + StepD * x * x * x + StepE * x * x * x * x; }

// Finds x for a given Step result by halving the range from 0 to kStepRange, which relies on Step
// rising across it. The tolerance applies to the result of Step, not to x.
double LodMgr::RStep(double y) {
    double low = 0;
    double high = kStepRange;
    while (true) {
        const double mid = (low + high) / 2;
        const double step = Step(mid);
        if (std::abs(step - y) < kStepTolerance) return mid;
        if (step > y) {
            high = mid;
            if (!(low < high)) return mid;
        } else {
            low = mid;
            if (!(low < high)) return mid;
        }
    }
}

float LodMgr::DStep(float x) const {
    // LodLevel is a public field that scripts can write, so it is clamped before it serves as an
    // index.
    const auto level = static_cast<size_t>(std::clamp(LodLevel, MinLodLevel, MaxLodLevel));
    return LodDragThresholdValue[level] + x;
}

void LodMgr::CheckLodMark(Engine::SceneObject* object, int32_t lod) {
    if (!object) throw Engine::NullValueError("CheckLodMark needs an object");
    LodMark* mark = object->GetComponent<LodMark>();
    // An existing mark is reused, so repeated calls change the level without adding components.
    if (!mark) mark = object->AddComponent<LodMark>();
    mark->lodLevel = lod;
}

int32_t LodMgr::GetObjectLod(Engine::SceneObject* object) {
    if (!object) throw Engine::NullValueError("GetObjectLod needs an object");
    const LodMark* mark = object->GetComponent<LodMark>();
    // -1 means the object carries no mark.
    return mark ? mark->lodLevel : -1;
}

}  // namespace Game::Map

#pragma once
/// Turns a zoom value (about 18 to 4000) into one of six detail levels and a fraction within the
/// level, and tells its one listener. A polynomial maps a zoom control value onto the zoom value
/// (`Step`) and back (`RStep`). Whoever measures the zoom feeds `UpdateLod`. Main thread only.
#include <array>
#include <cstdint>

#include "core/delegate.h"
#include "framework/singleton.h"

namespace Engine {
class SceneObject;
}

namespace Game::Map {

class LodMgr : public Korvane::Singleton<LodMgr> {
public:
    using LodChanged = Engine::Delegate<void(int32_t level, float value, float fraction)>;

    static constexpr int32_t MinLodLevel = 0;
    static constexpr int32_t MaxLodLevel = 5;
    /// Zoom values at the bounds of the levels.
    static constexpr std::array<float, 7> LodThresholdValue{20, 53, 110, 205, 530, 1630, 4000};
    /// A drag distance per level.
    static constexpr std::array<float, 7> LodDragThresholdValue{1, 2.65f, 6, 10.25f, 26.5f, 81.5f, 200};
    static constexpr double StepA = 17.9112554112301;
    static constexpr double StepB = 0.00582714904176473;
    static constexpr double StepC = 0.000148106060605712;
    static constexpr double StepD = -1.24193833377386e-07;
    static constexpr double StepE = 3.39031716582604e-11;
    /// The control values that `RStep` searches.
    static constexpr double kStepRange = 4200;

    float LodValue = 0;
    int32_t LodLevel = 0;
    float LodPercent = 0;  // 0 … 1 within the level

    void UpdateLod(float value);
    void CalcLodInfo();
    /// Replaces the listener.
    void SetLodChangedListener(LodChanged listener) { onLodChanged_ = std::move(listener); }

    static double Step(double x);
    /// The control value whose `Step` is within 0.01 of `y`, clamped to 0 … 4200.
    static double RStep(double y);
    /// The current level's drag distance plus `x`.
    float DStep(float x) const;

    static void CheckLodMark(Engine::SceneObject* object, int32_t lod);
    /// The level marked on an object, -1 without a mark.
    static int32_t GetObjectLod(Engine::SceneObject* object);

private:
    friend class Korvane::Singleton<LodMgr>;
    LodMgr() = default;

    LodChanged onLodChanged_;
};

}  // namespace Game::Map

#pragma once
/// The second generation's territory calculator: one for the whole client, made on first use
/// (see `Territory::LandCalculator` for what it does). Its own: the effect waves run on the
/// worker and the scripts' records never learn the effective state, the build query falls back
/// on the finished run's built copies filed by area, and the owner query has no fallback.
#include <vector>

#include "core/handle.h"
#include "engine/scene/component.h"
#include "territory/land_calculator.h"
#include "territory/single_instance.h"
#include "territory/union_land2/generation.h"

namespace Korvane::UnionLand2 {

using Territory::KeyNotFoundError;

class UnionLandLineCalculate : public Territory::LandCalculator<Generation, Engine::Component> {
public:
    static inline int32_t Version = 2;  // the generation number, read by scripts

    /// The calculator, made with a persistent object of its own when there is none (or its
    /// object was destroyed).
    static UnionLandLineCalculate* Instance() { return Territory::SingleInstance<UnionLandLineCalculate>::Get(); }
    /// The object that carries the calculator.
    static Engine::Ref<Engine::SceneObject>& InsObj() {
        return Territory::SingleInstance<UnionLandLineCalculate>::Object();
    }

protected:
    void OnPublished() override;
    void OnCalcDataCleared() override;
    bool IsInBuildRecords(int16_t unionID, int32_t posIndex) const override;

private:
    /// A built copy as the last finished run left it.
    struct FiledCopy {
        int32_t posIndex;
        int16_t unionID;
        bool isEffect;
        RectInt buildRect;
        int32_t PosIndex() const { return posIndex; }
    };

    std::vector<FiledCopy> m_filed;
    Territory::AreaMgr<const FiledCopy> m_areaMgr;  // points into m_filed
};

}  // namespace Korvane::UnionLand2

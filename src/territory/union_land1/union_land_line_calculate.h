#pragma once
/// The first generation's territory calculator: one for the whole client, made on first use (see
/// `Territory::LandCalculator` for how it runs). It has no renderer: once a run is published it
/// writes every corner loop as a line of Lua source, "return {layer,union,loop,{corners,}}", and
/// calls the scripts' function, which reads the lines with `GetAllLine`. Beside permanent
/// buildings it takes temporary previews, which join the layers but never count as territory in
/// the queries.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "script/value.h"
#include "territory/land_calculator.h"
#include "territory/single_instance.h"
#include "territory/union_land1/generation.h"

namespace Korvane::UnionLand {

using Territory::KeyNotFoundError;

class UnionLandLineCalculate : public Territory::LandCalculator<Generation, Engine::Component> {
    using Base = Territory::LandCalculator<Generation, Engine::Component>;

public:
    static inline int32_t Version = 1;  // the generation number, read by scripts

    static UnionLandLineCalculate* Instance() { return Territory::SingleInstance<UnionLandLineCalculate>::Get(); }
    static Engine::Ref<Engine::SceneObject>& InsObj() {
        return Territory::SingleInstance<UnionLandLineCalculate>::Object();
    }

    /// The calculation step, on the calling thread; the engine calls it once when the calculator
    /// starts.
    void Start() override { RunNow(); }
    /// While runs are held (`updateFlg` false) a finished run waits too. The scripts' function is
    /// called here, after the run is published, and never from inside `Clear`.
    void Update() override;

    /// A temporary preview, filed under the negative of its position; bounds are inclusive.
    void SetTempTerritory(int16_t unionID, int32_t posIndex, bool isEffectSrc, int32_t createAt, int32_t effectXMin,
                          int32_t effectXMax, int32_t effectYMin, int32_t effectYMax, int32_t buildXMin,
                          int32_t buildXMax, int32_t buildYMin, int32_t buildYMax);
    /// The function called, without arguments, after each published run; none for nil.
    void SetLuaCallback(Engine::Script::LuaFunction callback) { m_callback = std::move(callback); }
    /// The loops of the last published run, one line of Lua source each.
    const std::vector<std::string>& GetAllLine() const { return m_allLineInfoOld; }
    /// Cells that a script holds, by position.
    using GridMap = std::map<int32_t, std::shared_ptr<TerritoryGrid>>;
    /// Runs the effect waves and gives the cells of `cells` the owners and building lists that a
    /// fresh run gives them, adding a cell for every position of a built copy's build rectangle
    /// that it lacks; answers every calculation copy, union by union, as it stands. The
    /// calculator's own cells are left alone. On the calling thread; refused, with a logged error
    /// and no copies, while a run is in progress.
    std::vector<BuildTerritory> SetAllGrid(GridMap& cells);
    /// A run has finished and waits for the next frame step to publish it.
    bool NeedCopyData() const { return RunWaiting(); }

    // Rule queries on the last published run, where a temporary owner counts as none.
    bool IsInBuildTerritory(int32_t unionID, int32_t posIndex, bool isEffect) const;
    bool IsInEffectTerritory(int32_t unionID, int32_t posIndex) const;
    int32_t GetBelongUnionID(int32_t posIndex) const;
    bool IsActivityTerritory(int32_t unionID, int32_t posIndex) const;

protected:
    void OnPublished() override;
    void OnDataCleared() override;
    bool IsInBuildRecords(int16_t, int32_t) const override { return false; }

private:
    /// The published cell's owner, when it has one that is not temporary.
    const TerritoryGrid* OwnedCell(int32_t posIndex) const;

    std::vector<std::string> m_allLineInfoOld;
    Engine::Script::LuaFunction m_callback;
    bool m_callbackDue = false;  // a run was published since the function was last called
};

}  // namespace Korvane::UnionLand

#pragma once
/// A calculator named "world" on a headless player, with short ways to report square buildings
/// and to finish a run.
#include <gtest/gtest.h>

#include "engine/scene/player.h"
#include "territory/union_land3/union_land_line_calculate.h"

namespace Korvane::UnionLand3::Testing {

using Territory::CornerLoop;

struct Building {
    int16_t unionID;
    int32_t x, y;
    int32_t createAt;
    int32_t effect;  // the effect rectangle reaches this many cells around the building
    int32_t build;   // and the build rectangle this many
    bool source = false;
};

class TerritoryFixture : public ::testing::Test {
public:
    static void Report(UnionLandLineCalculate& to, const Building& b) {
        to.AddTerritoryData(b.unionID, Tools::PosXYToIndex(b.x, b.y), b.source, b.createAt, b.x - b.effect,
                            b.x + b.effect, b.y - b.effect, b.y + b.effect, b.x - b.build, b.x + b.build, b.y - b.build,
                            b.y + b.build);
    }

protected:
    TerritoryFixture() { calc = UnionLandLineCalculate::CreateMgr("world"); }
    ~TerritoryFixture() override {
        UnionLandLineCalculate::DeleteAllMgr();
        player.Frame();
    }

    void Add(const Building& b) { Report(*calc, b); }
    void Remove(int16_t unionID, int32_t x, int32_t y) {
        calc->RemoveTerritory(unionID, Tools::PosXYToIndex(x, y), false);
    }
    /// One frame, which starts a run when one is due, and the end of that run.
    void Run() {
        player.Frame();
        calc->ClearUpdateData();
    }
    int32_t Owner(int32_t x, int32_t y) { return calc->GetBelongUnionID(Tools::PosXYToIndex(x, y)); }
    bool Effective(int16_t unionID, int32_t x, int32_t y) const {
        return calc->ScriptRecords().at(unionID).at(Tools::PosXYToIndex(x, y))->IsEffect();
    }
    const Territory::LineMap& Lines(size_t layer) { return calc->GetCalcLineList()[layer]->GetAllLine(); }

    Engine::Player player{Engine::PlayerOptions{true}};
    UnionLandLineCalculate* calc = nullptr;
};

}  // namespace Korvane::UnionLand3::Testing

#pragma once
/// The generations that share the packed calculation, as typed tests see them: how to make the
/// calculator a test works on and a fresh one beside it, and how to be rid of them.
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "territory/union_land1/union_land_line_calculate.h"
#include "territory/union_land2/union_land_line_calculate.h"
#include "territory/union_land3/union_land_line_calculate.h"

namespace Korvane::Territory {

/// The current generation: calculators by name, whose records learn their effective state.
struct Current {
    using Calc = UnionLand3::UnionLandLineCalculate;
    static constexpr bool RecordsLearnEffect = true;
    static constexpr bool CopyPerUnion = false;  // a position two unions report counts for the lower
    static Calc* Make(const std::string& name) { return Calc::CreateMgr(name); }
    static void Drop(Calc*, const std::string& name) { Calc::DeleteMgr(name); }
    static void DropAll() { Calc::DeleteAllMgr(); }
};

/// The second generation: one calculator made on first use; a fresh one for comparison stands
/// on an object of its own.
struct Second {
    using Calc = UnionLand2::UnionLandLineCalculate;
    static constexpr bool RecordsLearnEffect = false;
    static constexpr bool CopyPerUnion = false;
    static Calc* Make(const std::string& name) {
        if (name == "world") return Calc::Instance();
        return Engine::SceneObject::Create(name)->AddComponent<Calc>();
    }
    static void Drop(Calc* calc, const std::string&) { Engine::Destroy(calc->GetSceneObject()); }
    static void DropAll() {
        if (Calc::InsObj()) Engine::Destroy(Calc::InsObj().Get());
    }
};

/// The first generation: as the second, with a copy for each union at a position, and previews.
struct First {
    using Calc = UnionLand::UnionLandLineCalculate;
    static constexpr bool RecordsLearnEffect = false;
    static constexpr bool CopyPerUnion = true;  // and temporary previews share their union's copy
    static Calc* Make(const std::string& name) {
        if (name == "world") return Calc::Instance();
        return Engine::SceneObject::Create(name)->AddComponent<Calc>();
    }
    static void Drop(Calc* calc, const std::string&) { Engine::Destroy(calc->GetSceneObject()); }
    static void DropAll() {
        if (Calc::InsObj()) Engine::Destroy(Calc::InsObj().Get());
    }
};

/// The generations that share their calculation.
using Generations = ::testing::Types<Current, Second, First>;
/// Those that also keep one copy a position, as the threaded tests assume.
using PackedGenerations = ::testing::Types<Current, Second>;

}  // namespace Korvane::Territory

#include "content_fixture.h"
#include "engine/assets/object_template.h"
#include "engine/scene/scene_object.h"
#include "framework/lua_behaviour.h"
#include "framework/lua_module.h"
#include "framework/port_calls.h"
#include "framework/ports.h"
#include "framework/util.h"

namespace Korvane::Testing {
namespace {

class FrameworkPortsFilled : public Content {
protected:
    FrameworkPortsFilled() {
        folder.Put("data/LuaCode/game/idle.lua", "return {New = function() return {} end}");
        folder.Put("data/LuaCode/game/idle2.lua", "return {New = function() return {} end}");
        Pack();
        FillResourcePorts();
    }
    ~FrameworkPortsFilled() override {
        LuaBehaviour::DisposeLuaTable(true);
        LuaBehaviour::PrefabDic().clear();
        Ports() = FrameworkPorts();
        LuaModule::ReCreate();
    }
    static uint32_t TemplateCount(const std::string& path) {
        auto record = ResMgr::GetAssetInfo<Engine::ObjectTemplate>(path);
        return record ? record->refCount : 0;
    }
};

TEST_F(FrameworkPortsFilled, ABehavioursObjectHoldsOneTemplateReferenceUntilItIsDestroyed) {
    Engine::SceneObject* camp = LuaBehaviour::Create("ui/prefabs/camp", "game/idle");
    ASSERT_TRUE(camp);
    EXPECT_EQ(camp->GetTransform()->ChildCount(), 1);
    EXPECT_EQ(TemplateCount("ui/prefabs/camp"), 1u);
    EXPECT_TRUE(Record("ui/prefabs")->IsInUse());
    // A second behaviour on the same path reuses the object and takes nothing.
    EXPECT_EQ(LuaBehaviour::Create("ui/prefabs/camp", "game/idle2"), camp);
    EXPECT_EQ(TemplateCount("ui/prefabs/camp"), 1u);
    LuaBehaviour::RemoveBehaviour(camp, "game/idle2");
    EXPECT_EQ(TemplateCount("ui/prefabs/camp"), 1u);
    LuaBehaviour::RemoveBehaviours(camp, true);
    EXPECT_EQ(TemplateCount("ui/prefabs/camp"), 0u);
    EXPECT_FALSE(Record("ui/prefabs")->IsInUse());
    EXPECT_EQ(Record("ui/icons")->refCount, 1);  // the template bundle's, until that is unloaded

    // A template that cannot be loaded keeps no reference: the caller has no object to give back.
    EXPECT_THROW(LuaBehaviour::Create("ui/prefabs/tower", "game/idle"), Engine::InvalidOperationError);
    EXPECT_EQ(TemplateCount("ui/prefabs/tower"), 0u);
    EXPECT_FALSE(Record("ui/prefabs")->IsInUse());
    EXPECT_TRUE(log.Has({"tower"}));
}

TEST_F(FrameworkPortsFilled, SceneBundlesAreLoadedAndReleasedAndThePurgeRunsTheRelease) {
    EXPECT_TRUE(PortCalls::GetAssetBundle("ui/icons/sword"));
    auto icons = Record("ui/icons");
    ASSERT_TRUE(icons && icons->Loaded());
    EXPECT_EQ(icons->refCount, 1);
    // A loaded bundle takes no further reference.
    EXPECT_TRUE(PortCalls::GetAssetBundle("ui/icons/sword"));
    EXPECT_EQ(icons->refCount, 1);
    EXPECT_FALSE(PortCalls::GetAssetBundle("nowhere/at/all"));

    PortCalls::ReleaseBundle("ui/icons/sword", false);
    EXPECT_EQ(icons->refCount, 0);
    EXPECT_TRUE(icons->Loaded());
    PortCalls::ReleaseBundle("ui/icons/sword", true);
    EXPECT_FALSE(Record("ui/icons"));
    EXPECT_FALSE(icons->ab && icons->ab->IsLoaded());

    // The purge unloads at once what the next release run would: here, every bundle not in use.
    ASSERT_TRUE(PortCalls::GetAssetBundle("ui/icons/sword"));
    ASSERT_TRUE(Mgr().GetTextAsset("many/m1"));
    PortCalls::ReleaseBundle("ui/icons/sword", false);
    ResMgr::s_bundleCapacity = 0;
    Util::ResourcesUnloadUnusedAssets();
    EXPECT_FALSE(Record("ui/icons"));
    ASSERT_TRUE(Record("many/many/m1.txt"));
    EXPECT_TRUE(Record("many/many/m1.txt")->Loaded());
}

}  // namespace
}  // namespace Korvane::Testing

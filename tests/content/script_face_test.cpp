#include "content/pools/obj_wrapper.h"
#include "content/pools/object_pool_manager.h"
#include "content_fixture.h"
#include "engine/scene/scene_object.h"
#include "framework/fixed_clock.h"
#include "framework/lua_module.h"
#include "framework/ports.h"

namespace Korvane::Testing {
namespace {

class ReleasePump : public Engine::Component {
public:
    void Update() override { ResMgr::Instance()->Update(); }
};

class ScriptFace : public Content {
protected:
    ScriptFace() : clock(Engine::DateTime::Local(2026, 5, 1)) {
        folder.Put("source/Lua/game/entry.lua", R"(
            local path = "ui/prefabs/camp"
            local res = Korvane.ResMgr.Instance
            local M = {}
            function M.Load()
                local prefab = res:GetPrefab(path)
                result = {sync = prefab ~= nil}
                res:GetPrefabAsync(path):Then(function(p, err) result.async = p == prefab; result.err = err end)
                local pools = Korvane.ObjectPoolManager.Instance
                pools:StartRoutine(pools:CreatePool("camps", 2, path))
                local wrapper = Korvane.ObjWrapperMgr.Instance:Create(path)
                result.wrapped = wrapper:GetRealGameObject() ~= nil
                Korvane.ObjWrapperMgr.Instance:Release(wrapper)
                M.wrapper = wrapper
            end
            function M.Release()
                local pooled = Korvane.ObjectPoolManager.Instance:Get("camps")
                result.pooled = pooled ~= nil
                res:ReleasePrefab(path)
                res:ReleasePrefab(path, 3)  -- the async get and the pool's two
                Korvane.ObjWrapperMgr.Instance:DeInit()
            end
            function M.Loaded() return res:GetAssetBundle(path, true) ~= nil end
            return M)");
        Pack();
        FillLuaSourceLookup();
        ObjWrapperMgr::CreateMgr();
        boot = Engine::SceneObject::Create("boot");
        boot->AddComponent<ReleasePump>();
        boot->AddComponent<ObjectPoolManager>();
    }
    ~ScriptFace() override {
        Ports() = FrameworkPorts();
        LuaModule::ReCreate();
    }
    FixedClock clock;
    Engine::SceneObject* boot = nullptr;
};

TEST_F(ScriptFace, AScriptFromALuaBundleLoadsPoolsReleasesAndSeesItsBundleGo) {
    auto module = LuaModule::Instance()->CallScript("game/entry").AsTable();
    module.Get("Load").AsFunction().Call({});
    for (int i = 0; i < 5; ++i)
        player.Frame();
    auto result = LuaModule::Instance()->_luaEnv->Global("result").AsTable();
    EXPECT_TRUE(result.Get("sync").AsBool());
    EXPECT_TRUE(result.Get("async").AsBool());
    EXPECT_TRUE(result.Get("wrapped").AsBool());
    EXPECT_TRUE(result.Get("err").IsNil());
    module.Get("Release").AsFunction().Call({});
    EXPECT_TRUE(result.Get("pooled").AsBool());
    EXPECT_EQ(ResMgr::GetAssetInfo<Engine::ObjectTemplate>("ui/prefabs/camp")->refCount, 0u);
    const auto loaded = [&] { return module.Get("Loaded").AsFunction().Call({}).front().AsBool(); };
    // The release runs every 10 s of unscaled time and takes bundles idle for 10 s or more.
    const double start = Engine::Time::unscaledTime();
    const auto elapsed = [&] { return Engine::Time::unscaledTime() - start; };
    FixedClock::Set(Engine::DateTime::Local(2026, 5, 1).AddSeconds(9));
    while (elapsed() < 9.5)
        player.Frame();
    EXPECT_TRUE(loaded());
    FixedClock::Set(Engine::DateTime::Local(2026, 5, 1).AddSeconds(10));
    while (loaded() && elapsed() < 11)
        player.Frame();
    EXPECT_FALSE(loaded());
    EXPECT_GE(elapsed(), 9.8);
}

}  // namespace
}  // namespace Korvane::Testing

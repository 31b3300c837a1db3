/*
 * Checks how EffectMgr creates, parks, pools and reuses effect instances, using one effect
 * template that the fixture puts straight into the asset cache. An instance starts in the using
 * map; once its death is due it is parked far away and waits, and the next late update moves it to
 * the pool, from which a later request takes it. Because these moves happen in late updates, the
 * tests step the player frame by frame and count the three maps in between. DeInit drops the
 * instances in all of them.
 */
#include <gtest/gtest.h>

#include "content/resources/asset_info.h"
#include "content/resources/res_mgr.h"
#include "engine/animation/animator.h"
#include "engine/animation/particle_system.h"
#include "engine/animation/trail_renderer.h"
#include "engine/assets/asset_bundle.h"
#include "engine/assets/bundle_format.h"
#include "engine/assets/object_template.h"
#include "engine/bundle_files.h"
#include "engine/scene/player.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "presentation/effects/change_particle_speed.h"
#include "presentation/effects/effect_mgr.h"
#include "script/env.h"
#include "support/declare_host_types.h"
#include "support/log_record.h"
#include "support/temp_folder.h"

namespace Korvane::Testing {
namespace {

// The system loops with particles that live 5 s, so some are alive after a few frames. The child
// is inactive and has a particle system of its own, which makes two for the manager to collect.
constexpr const char* kHit = R"({"name": "hit", "components": [
    {"type": "Engine.ParticleSystem", "settings": {"main": {"loop": true, "startLifetime": 5, "playOnAwake": false},
                                                   "emission": {"rateOverTime": 100}}},
    {"type": "Engine.TrailRenderer", "settings": {"time": 2}},
    {"type": "Korvane.ChangeParticleSpeed", "settings": {"speed": 2}}],
    "children": [{"name": "spark", "active": false, "components": [{"type": "Engine.ParticleSystem"}]}]})";

class Effects : public ::testing::Test {
protected:
    Effects() {
        // The template names its components by type string, so the types are declared before it is
        // loaded.
        Engine::Testing::DeclarePresentationTypes();
        Engine::BundleWriter writer;
        writer.Add("hit", "template", Engine::ToBytes(kHit));
        Engine::Testing::WriteFile(folder / "fx", writer.Finish());
        bundle = Engine::AssetBundle::LoadFromFile(folder / "fx");
        // The record belongs to no bundle info, hence the empty weak pointer. It is marked as
        // loaded, so the manager gets the template from the cache without a load of its own.
        auto record = std::make_shared<AssetInfo<Engine::ObjectTemplate>>(kPath, std::weak_ptr<AssetBundleInfo>());
        record->asset = bundle->LoadAsset<Engine::ObjectTemplate>("hit");
        record->state = AssetState::Loaded;
        ResMgr::CommitAddAssetCache<Engine::ObjectTemplate>(kPath, record);
        EffectMgr::Create();
        manager = EffectMgr::Instance();
    }
    // Instances go first, then the cached template they were made from, then the bundle that holds
    // it; unloading with true destroys the loaded assets too.
    ~Effects() override {
        manager->DeInit();
        ResMgr::ClearAssetCache();
        Engine::AssetBundle::UnloadAllAssetBundles(true);
    }
    // A path that has no entry in the map yet counts as 0, so a test can ask before the first
    // effect gets there.
    int32_t Count(const EffectMgr::EffectMap& map) const {
        const auto it = map.find(kPath);
        return it == map.end() ? 0 : it->second.Count();
    }
    static Engine::Vector3 At(const std::shared_ptr<GameEffect>& e) { return e->transform->Position(); }

    static constexpr const char* kPath = "fx/hit";
    // Declared before the player, so it is destroyed after it and can still take errors logged
    // while the player shuts down.
    Engine::Testing::ErrorLog log;
    Engine::Player player{Engine::PlayerOptions{true}};
    TempFolder folder;
    std::shared_ptr<Engine::AssetBundle> bundle;
    EffectMgr* manager = nullptr;
};

TEST_F(Effects, ADeadEffectIsParkedAndHandedOutAgainOnlyAfterTheNextLateUpdate) {
    auto e = manager->AddWorldEffect(kPath, 1, 2, 3);
    ASSERT_TRUE(e);
    EXPECT_EQ(At(e), Engine::Vector3(1, 2, 3));
    EXPECT_EQ(e->pss.size(), 2u) << "inactive particle systems are collected too";
    // The template does not play on awake, so particles after these frames also show that handing
    // out the effect started it.
    for (int i = 0; i < 5; ++i)
        player.Frame();
    auto* ps = e->pss[0].Get();
    EXPECT_GT(ps->particleCount(), 0);

    manager->DeleteEffect(e, 0);
    manager->DeleteEffect(e, 0);  // twice before the late update pools it once
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_EQ(At(e), Engine::Vector3(-9999, 0, -9999));
    EXPECT_TRUE(e->gameObject->ActiveSelf()) << "parked, not deactivated";
    // The first instance is dead but still waiting, so this request has to make a new one.
    auto second = manager->AddWorldEffect(kPath, 0, 0, 0);
    EXPECT_NE(second, e) << "not in the frame it died in";
    player.Frame();
    EXPECT_EQ(Count(manager->_poolEffectObjects), 1);
    EXPECT_EQ(manager->AddWorldEffect(kPath, 0, 0, 0), e);
    // The second instance and the reused first one.
    EXPECT_EQ(Count(manager->_usingEffectObjects), 2);
}

TEST_F(Effects, ADelayedDeathWaitsForGameTime) {
    auto e = manager->AddWorldEffect(kPath, 0, 0, 0);
    manager->DeleteEffect(e, 2);
    // The delay is turned into an absolute game time when the death is asked for.
    EXPECT_FLOAT_EQ(e->dieTime, static_cast<float>(Engine::Time::time()) + 2);
    // The time read after a frame is the one its late update compared with dieTime. Up to and
    // including dieTime the effect must stay in use; the loop ends at the first time beyond it.
    for (;;) {
        player.Frame();
        if (Engine::Time::time() > e->dieTime) break;  // the first late update past it
        ASSERT_FALSE(e->GetCanUse()) << "still visible at " << Engine::Time::time();
    }
    EXPECT_TRUE(e->GetCanUse());
    // The late update that finds the time past only moves the effect to the waiting map; pooling
    // takes one more frame.
    EXPECT_EQ(Count(manager->_waitToPoolEffectObjects), 1);
    EXPECT_EQ(Count(manager->_poolEffectObjects), 0);
    player.Frame();
    EXPECT_EQ(Count(manager->_poolEffectObjects), 1);
}

TEST_F(Effects, AnAttachedEffectFollowsItsParentUntilTheParentIsDestroyed) {
    Engine::SceneObject* troop = Engine::SceneObject::Create("troop");
    troop->GetTransform()->SetPosition({5, 0, 5});
    // The offset is added to the parent's position: (5, 0, 5) plus (0, 1, 0) gives (5, 1, 5).
    // Without an offset the effect sits on the parent itself.
    auto above = manager->AddEffect(kPath, troop, 0, 1, 0);
    auto on = manager->AddEffect(kPath, troop);
    EXPECT_EQ(At(above), Engine::Vector3(5, 1, 5));
    EXPECT_EQ(At(on), Engine::Vector3(5, 0, 5));
    troop->GetTransform()->SetPosition({6, 0, 8});
    // The offset points straight up, so this turn about y leaves it alone and the new position is
    // simply (6, 0, 8) plus (0, 1, 0). The turn shows in the effect's forward axis, which now
    // points along +x.
    troop->GetTransform()->SetRotation(Engine::Quaternion::Euler(0, 90, 0));
    player.Frame();
    EXPECT_EQ(At(above), Engine::Vector3(6, 1, 8));
    EXPECT_NEAR((above->transform->Rotation() * Engine::Vector3::forward).x, 1, 1e-4) << "turned with the parent";
    Engine::DestroyImmediate(troop);
    player.Frame();
    EXPECT_EQ(At(above), Engine::Vector3(6, 1, 8)) << "stays where it was";
    EXPECT_TRUE(above->gameObject);

    // With no parent the offset is taken as a world position.
    auto loose = manager->AddEffect(kPath, nullptr, 1, 2, 3);
    EXPECT_EQ(At(loose), Engine::Vector3(1, 2, 3));
    EXPECT_FALSE(loose->parent);
}

TEST_F(Effects, FailuresAreLoggedAndRestartsLeaveAWorkingManager) {
    EXPECT_FALSE(manager->AddWorldEffect("fx/none", 0, 0, 0));
    EXPECT_TRUE(log.Has({"[EffectMgr] Failed to load effect resource 'fx/none'"}));
    // An effect whose path the manager has no entry for cannot be pooled and stays in the waiting
    // map, so two frames log two errors.
    auto foreign = std::make_shared<GameEffect>();
    foreign->assetPath = "fx/foreign";
    manager->DeleteEffectToPool(foreign);
    player.Frame();
    player.Frame();
    EXPECT_EQ(
        std::count_if(log.errors.begin(), log.errors.end(),
                      [](const std::string& e) { return e.find("path==fx/foreign的特效找不到") != std::string::npos; }),
        2)
        << "every frame while it lasts";

    auto e = manager->AddWorldEffect(kPath, 0, 0, 0);
    // Taken before DeInit, because the effect's own handle reads as empty once the object is
    // destroyed.
    auto* object = e->gameObject.Get();
    EffectMgr::Create();
    EXPECT_EQ(EffectMgr::Instance(), manager) << "a second Create does nothing";
    manager->DeInit();
    EXPECT_FALSE(e->gameObject);
    EXPECT_TRUE(object->IsDestroyed());
    // The same manager works on after DeInit, without another Create.
    auto fresh = manager->AddWorldEffect(kPath, 0, 0, 0);
    ASSERT_TRUE(fresh);
    EXPECT_NE(fresh, e);

    // An instance destroyed behind the pool's back is passed over.
    fresh->Die(0);
    // Carries the effect from waiting into the pool, so the destroy that follows leaves a pooled
    // entry with an empty handle.
    player.Frame();
    Engine::DestroyImmediate(fresh->gameObject.Get());
    auto next = manager->AddWorldEffect(kPath, 0, 0, 0);
    ASSERT_TRUE(next && next->gameObject);
    EXPECT_NE(next, fresh);
}

TEST_F(Effects, ARestartInMidBattleDropsEveryInstanceAndLaterDeathsOfThemChangeNothing) {
    Engine::SceneObject* troop = Engine::SceneObject::Create("troop");
    auto attached = manager->AddEffect(kPath, troop, 0, 1, 0);
    auto dying = manager->AddWorldEffect(kPath, 0, 0, 0);
    auto pooled = manager->AddWorldEffect(kPath, 0, 0, 0);
    // By the time of DeInit the three are in three different states: this one in use with a death
    // pending, the next pooled, and the attached one waiting.
    manager->DeleteEffect(dying, 2);
    manager->DeleteEffect(pooled, 0);
    player.Frame();
    manager->DeleteEffect(attached, 0);  // waiting for the next late update
    manager->DeInit();
    for (const auto& e : {attached, dying, pooled})
        EXPECT_FALSE(e->gameObject);
    // The troop outlives the restart and lets its effect go; the old instance is simply gone.
    manager->DeleteEffect(attached, 0);
    // Frames enough for a wrongly queued instance to reach the pool step and log an error.
    for (int i = 0; i < 3; ++i)
        player.Frame();
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
    EXPECT_EQ(Count(manager->_waitToPoolEffectObjects), 0);
    auto again = manager->AddEffect(kPath, troop);
    ASSERT_TRUE(again && again->gameObject);
    EXPECT_EQ(Count(manager->_usingEffectObjects), 1);
}

TEST_F(Effects, ParticleSpeedIsStoredBeforeStartAndSetAfter) {
    // GetEffect only hands the instance out; its components start in the next frame.
    auto e = manager->GetEffect(kPath);
    auto* speed = e->gameObject->GetComponent<ChangeParticleSpeed>();
    EXPECT_TRUE(speed->psList.empty()) << "not started yet";
    // Before the start there is no list to apply the speed to, so the value is kept and replaces
    // the 2 from the template. The frame below collects both systems, the inactive child's
    // included, and sets them to 3.
    speed->SetSpeed(3);
    EXPECT_EQ(e->pss[0]->main.simulationSpeed, 1);
    player.Frame();
    EXPECT_EQ(speed->psList.size(), 2u);
    EXPECT_EQ(e->pss[0]->main.simulationSpeed, 3);
    EXPECT_EQ(e->pss[1]->main.simulationSpeed, 3);
}

TEST_F(Effects, ScriptsShowAndRecycleEffects) {
    auto env = Engine::Script::LuaEnv::Create();
    // The script reads x before deleting, since a delay of 0 parks the effect at once. The same
    // call makes GetCanUse true and puts the effect in the waiting map, where Lua's length
    // operator counts it.
    const auto results = env->DoString(R"(
        local mgr = Korvane.EffectMgr.Instance
        local e = mgr:AddWorldEffect("fx/hit", 1, 2, 3)
        local x = e.transform.position.x
        mgr:DeleteEffect(e, 0)
        return tostring(x) .. "|" .. tostring(e:GetCanUse()) .. "|" .. e:GetPath() .. "|" .. #mgr._waitToPoolEffectObjects["fx/hit"]
    )");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].AsString(), "1.0|true|fx/hit|1");
    env->Dispose();
}

}  // namespace
}  // namespace Korvane::Testing

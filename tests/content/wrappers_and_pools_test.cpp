/*
 * Exercises two ways of recycling scene objects: wrappers kept by asset path, and pools kept by
 * name or by element type. Both fixtures call Pack() before they create the manager under test.
 * The wrapper tests follow the template's reference count to see which wrappers still hold the
 * asset. Where work is spread over frames, a test has to pump the player before it looks at the
 * result.
 */
#include "content/pools/obj_wrapper.h"
#include "content/pools/object_pool_manager.h"
#include "content_fixture.h"
#include "engine/assets/object_template.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"

namespace Korvane::Testing {
namespace {

using Engine::ObjectTemplate;

class Wrappers : public Content {
protected:
    Wrappers() {
        Pack();
        ObjWrapperMgr::CreateMgr();
        manager = ObjWrapperMgr::Instance();
    }
    // The manager is reached through a static Instance(), so each test shuts it down at its end.
    ~Wrappers() override { manager->DeInit(); }
    // Reads the count from the record in ResMgr. A missing record also gives 0, so 0 means that
    // nothing holds the template, whether or not it is still known.
    uint32_t TemplateCount() {
        auto record = ResMgr::GetAssetInfo<ObjectTemplate>("ui/prefabs/camp");
        return record ? record->refCount : 0;
    }
    ObjWrapperMgr* manager = nullptr;
};

TEST_F(Wrappers, AReleasedWrapperComesBackWithItsInstanceAndNoLoad) {
    auto wrapper = manager->Create("ui/prefabs/camp");
    Engine::SceneObject* instance = wrapper->GetRealGameObject();
    ASSERT_TRUE(instance);
    EXPECT_EQ(instance->GetTransform()->Parent(), wrapper->GetRoot()->GetTransform());
    int calls = 0;
    // The instance already exists, so the callback runs inside this call and calls goes from 0 to
    // 1 without a frame passing.
    wrapper->SetAssetLoadCallback([&](Engine::SceneObject* obj) { calls += obj == instance; });
    EXPECT_EQ(calls, 1);
    manager->Release(wrapper);
    EXPECT_FALSE(wrapper->GetRoot()->ActiveSelf());
    // The repeated release is logged with the wrapper's UUID. Had it parked the wrapper twice, the
    // two Create calls below would both return it, and second would equal wrapper.
    manager->Release(wrapper);
    EXPECT_TRUE(log.Has({"重复release", std::to_string(wrapper->GetUUID())}));
    auto again = manager->Create("ui/prefabs/camp");
    EXPECT_EQ(again, wrapper);
    EXPECT_TRUE(again->GetRoot()->ActiveSelf());
    EXPECT_EQ(calls, 1) << "the callback was dropped when it was parked";
    // Parking kept the reference and reuse took no new one, so the count is still 1. A second live
    // wrapper raises it to 2, and its Destroy brings it back to 1.
    EXPECT_EQ(TemplateCount(), 1u);
    auto second = manager->Create("ui/prefabs/camp");
    EXPECT_NE(second, wrapper);
    EXPECT_EQ(second->GetUUID(), wrapper->GetUUID() + 1);
    EXPECT_EQ(TemplateCount(), 2u);
    second->Destroy();
    EXPECT_EQ(TemplateCount(), 1u);
}

TEST_F(Wrappers, CreatePassesOverAParkedWrapperThatWasDestroyed) {
    auto first = manager->Create("ui/prefabs/camp");
    auto second = manager->Create("ui/prefabs/camp");
    manager->Release(first);
    manager->Release(second);
    // Destroys the root without telling the manager, which still has the wrapper parked. Create
    // has to notice the dead root and go on to first.
    Engine::DestroyImmediate(second->GetRoot());
    EXPECT_EQ(manager->Create("ui/prefabs/camp"), first);
}

TEST_F(Wrappers, AnInstanceArrivingAfterDestroyIsDestroyedAndGivesItsReferenceBack) {
    auto wrapper = manager->Create("ui/prefabs/camp", true);
    EXPECT_FALSE(wrapper->GetRealGameObject());
    wrapper->Destroy();
    // The wrapper is destroyed while its load is pending, so the load must run to its end before
    // the late arrival can be checked. The record may not exist yet, hence the null test before
    // its state is read.
    ASSERT_TRUE(FramesUntil([&] {
        return ResMgr::GetAssetInfo<ObjectTemplate>("ui/prefabs/camp") &&
               ResMgr::GetAssetInfo<ObjectTemplate>("ui/prefabs/camp")->state == AssetState::Loaded;
    }));
    player.Frame();
    EXPECT_EQ(TemplateCount(), 0u);
    EXPECT_FALSE(Engine::SceneObject::Find("camp"));
}

TEST_F(Wrappers, AnAsynchronousWrapperCallsBackOnceItsInstanceIsPlaced) {
    auto wrapper = manager->Create("ui/prefabs/camp", true);
    // Starts away from zero, so that the comparison below fails if the callback never ran.
    Engine::Vector3 placed{1, 1, 1};
    wrapper->SetAssetLoadCallback([&](Engine::SceneObject* obj) { placed = obj->GetTransform()->LocalPosition(); });
    ASSERT_TRUE(FramesUntil([&] { return wrapper->GetRealGameObject() != nullptr; }));
    EXPECT_EQ(placed, Engine::Vector3::zero);
    auto empty = manager->Create("");
    EXPECT_EQ(empty->GetRealGameObject(), empty->GetRoot());
}

class Pools : public Content {
protected:
    Pools() {
        Pack();
        manager = Engine::SceneObject::Create("boot")->AddComponent<ObjectPoolManager>();
    }
    ObjectPoolManager* manager = nullptr;
};

TEST_F(Pools, APoolFillsOverTwoFramesParksFarAwayAndGrowsOnDemand) {
    // CreatePool returns a routine that does its work over frames. Until those have passed the
    // pool is unknown, so the Get below returns null and logs the name.
    manager->StartRoutine(manager->CreatePool("a", 3, "ui/prefabs/camp"));
    EXPECT_FALSE(manager->Get("a"));
    EXPECT_TRUE(log.Has({"Invalid pool name specified: a"}));
    player.Frame();
    player.Frame();
    auto pool = manager->GetPool("a");
    ASSERT_TRUE(pool);
    EXPECT_EQ(pool->AvailableCount(), 3u);
    Engine::SceneObject* taken = manager->Get("a");
    // Get leaves the object at its parking position, so the caller has to place it.
    EXPECT_EQ(taken->GetTransform()->Position(), Engine::Vector3(10000, 10000, 10000));
    EXPECT_EQ(taken->GetTransform()->Parent(), manager->PoolRootObject());
    // With taken still out, these make four objects from a pool of three. The fourth is made on
    // demand, and poolSize keeps the configured 3.
    for (int i = 0; i < 3; ++i)
        manager->Get("a");
    EXPECT_EQ(pool->poolSize, 3);
    manager->Release("a", taken);
    EXPECT_EQ(manager->Get("a"), taken);
    // The name passed must match the pool's own; the message names the pool that was called, not
    // the one asked for.
    pool->ReturnObjectToPool("b", taken);
    EXPECT_TRUE(log.Has({"Trying to add object to incorrect pool a "}));
}

struct Bullet {};
struct Shell {};

TEST_F(Pools, TypedPoolsNeverCreateAndWarnOfADoubleRelease) {
    auto pool = manager->CreatePool<Bullet>();
    EXPECT_THROW(pool->Get(), Engine::InvalidOperationError);
    auto bullet = std::make_shared<Bullet>();
    pool->Release(bullet);
    pool->Release(bullet);
    EXPECT_TRUE(log.Has({"Internal error"}));
    // Nothing was taken, and each release lowers the count, the warned one included: 0, -1, -2.
    EXPECT_EQ(pool->countActive(), -2);
    EXPECT_EQ(manager->Get<Bullet>(), bullet);
    EXPECT_FALSE(manager->GetPool<Shell>());
}

}  // namespace
}  // namespace Korvane::Testing

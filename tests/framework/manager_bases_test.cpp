/*
 * Tests four ways of keeping a shared instance: a plain class held by shared_ptr, a component
 * found in the scenes or made on demand, one manager that exists between create and delete, and
 * managers kept by name under a root for their type. Small probe types append to gCalls from their
 * Init and DeInit hooks, and the tests compare that list to check both the order and the number of
 * calls. The fixture supplies a player whose frames carry out deferred destruction, and its
 * destructor deletes the managers so that they do not reach the next test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/player.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "framework/abase_mono_mgr.h"
#include "framework/game_object_mono_mgr.h"
#include "framework/mono_singleton.h"
#include "framework/singleton.h"

// The type-named roots show the namespace, so these types live in a named one.
namespace ManagerBasesTest {

// Emptied by the fixture's constructor, so a test sees just the calls made since it began.
std::vector<std::string> gCalls;

class Counter : public Korvane::Singleton<Counter> {
public:
    int value = 0;
    /// Lets the instance go from inside its own call, then keeps using itself.
    int Retire() {
        // Drops the singleton's own reference. The increment that follows still touches this
        // object, so some caller must hold a shared_ptr to it across the call.
        CleanInstance();
        return ++value;
    }

private:
    // The constructor is private, so the base needs friendship to build the instance.
    friend class Korvane::Singleton<Counter>;
    Counter() = default;
};

struct Cutscenes : MonoSingleton<Cutscenes> {};

struct Lines : ABaseMonoMgr<Lines> {
    void Init() override {
        // Reads Root, so the base has to set it before it calls Init.
        gCalls.push_back("Init " + Root->Name());
        instanceDuringInit = Instance();
    }
    void DeInit() override { gCalls.push_back("DeInit " + Root->Name()); }
    // Starts as this rather than null, so that a null seen later proves Init ran and found no
    // instance registered yet.
    Lines* instanceDuringInit = this;
};

struct Calculator : GameObjectMonoMgr<Calculator> {
protected:
    void Init() override {
        gCalls.push_back("Init " + mgrName);
        registeredDuringInit = GetMgr(mgrName) != nullptr;
    }
    void DeInit() override { gCalls.push_back("DeInit " + mgrName); }

public:
    // Starts true, so that a false can come only from the lookup in Init.
    bool registeredDuringInit = true;
};

namespace Land {
/// Finds its calculator under its own name.
struct LineMgr : GameObjectMonoMgr<LineMgr> {
protected:
    void Init() override { gCalls.push_back("Init line " + mgrName); }
    void DeInit() override {
        // Looks up the other manager type during its own teardown. The suffix is added when a
        // calculator of the same name is still registered at that moment.
        gCalls.push_back("DeInit line " + mgrName + (Calculator::GetMgr(mgrName) ? " with calculator" : ""));
    }
};
}  // namespace Land

class ManagerBases : public ::testing::Test {
protected:
    ManagerBases() { gCalls.clear(); }
    // This body runs before the player member is destroyed, so the managers are deleted while the
    // player still exists.
    ~ManagerBases() override {
        Lines::DeleteMgr();
        Calculator::DeleteAllMgr();
        Land::LineMgr::DeleteAllMgr();
    }

    /// Runs a frame, so that deferred destruction has happened.
    void EndFrame() { player.Frame(); }

    Engine::Player player{Engine::PlayerOptions{true}};
};

TEST_F(ManagerBases, SingletonKeepsOneInstanceUntilItIsCleaned) {
    // Holding the old instance also makes the comparison below sound: its memory cannot be freed
    // and reused for the new one.
    const std::shared_ptr<Counter> first = Counter::Instance();
    EXPECT_EQ(Counter::Instance(), first);
    first->value = 4;

    EXPECT_EQ(Counter::Instance()->Retire(), 5);  // still alive while its own call runs
    const std::shared_ptr<Counter> second = Counter::Instance();
    EXPECT_NE(second, first);
    EXPECT_EQ(second->value, 0);
    EXPECT_EQ(first->value, 5);  // the old one was let go, not reset
    EXPECT_EQ(Counter::Instance(), second);
}

TEST_F(ManagerBases, MonoSingletonPrefersAnActiveComponentInTheScenes) {
    // The inactive candidate is made first, so a lookup that took the first component it met
    // without checking would return the wrong one.
    Engine::SceneObject* hidden = Engine::SceneObject::Create("hidden");
    hidden->AddComponent<Cutscenes>();
    hidden->SetActive(false);
    Engine::SceneObject* placed = Engine::SceneObject::Create("placed");
    Cutscenes* existing = placed->AddComponent<Cutscenes>();

    EXPECT_EQ(Cutscenes::Instance(), existing);
    EXPECT_EQ(Cutscenes::Instance(), existing);
    EXPECT_EQ(Engine::SceneObject::Find("MonoSingleton"), nullptr);
    EXPECT_NE(placed->GetScene(), Engine::SceneManager::PersistentScene());  // not made to survive loads

    // Once it goes with its scene, a persistent one is made, and then kept.
    Engine::SceneManager::UnloadAllButPersistent();
    Cutscenes* made = Cutscenes::Instance();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetSceneObject()->Name(), "MonoSingleton");
    EXPECT_EQ(made->GetSceneObject()->GetScene(), Engine::SceneManager::PersistentScene());
    EXPECT_EQ(Cutscenes::Instance(), made);
    // One root shows that the repeated Instance() calls shared a single object.
    EXPECT_EQ(Engine::SceneManager::PersistentScene()->RootCount(), 1);
}

TEST_F(ManagerBases, MonoSingletonReplacesADestroyedInstance) {
    Cutscenes* first = Cutscenes::Instance();
    Engine::Destroy(first->GetSceneObject());
    // The destruction is deferred, so a frame has to pass before the old instance counts as gone
    // and its root leaves the count checked below.
    EndFrame();
    Cutscenes* second = Cutscenes::Instance();
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->IsAlive());
    EXPECT_EQ(Engine::SceneManager::PersistentScene()->RootCount(), 1);
}

TEST_F(ManagerBases, ABaseMonoMgrExistsOnceBetweenCreateAndDelete) {
    Lines::CreateMgr("a");
    Lines::CreateMgr("b");  // exists: the name is ignored
    Lines* manager = Lines::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->instanceDuringInit, nullptr);
    EXPECT_EQ(manager->Root, manager->GetSceneObject());
    EXPECT_EQ(manager->Root->GetScene(), Engine::SceneManager::PersistentScene());
    EXPECT_EQ(Engine::SceneObject::Find("b"), nullptr);

    // A Ref turns false once its object is destroyed, which a raw pointer could not show.
    Engine::Ref<Engine::SceneObject> a = manager->Root;
    Lines::DeleteMgr();
    EXPECT_EQ(Lines::Instance(), nullptr);
    EXPECT_TRUE(a);  // destroyed at the end of the frame
    EndFrame();
    EXPECT_FALSE(a);
    Lines::DeleteMgr();  // none: nothing happens

    Lines::CreateMgr("b");
    ASSERT_NE(Lines::Instance(), nullptr);
    EXPECT_EQ(Lines::Instance()->Root->Name(), "b");
    // Two creates before the delete gave one Init, and two deletes gave one DeInit.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"Init a", "DeInit a", "Init b"}));
}

TEST_F(ManagerBases, ABaseMonoMgrIsMadeAgainWhenItsObjectWasDestroyedElsewhere) {
    Lines::CreateMgr("a");
    // Goes around DeleteMgr, so DeInit is not called: the expected list has no "DeInit a".
    Engine::DestroyImmediate(Lines::Instance()->Root.Get());
    EXPECT_EQ(Lines::Instance(), nullptr);
    Lines::DeleteMgr();  // nothing left to de-initialise
    Lines::CreateMgr("b");
    EXPECT_EQ(gCalls, (std::vector<std::string>{"Init a", "Init b"}));
}

TEST_F(ManagerBases, GameObjectMonoMgrMakesOneManagerPerName) {
    Calculator* a = Calculator::CreateMgr("a");
    EXPECT_EQ(Calculator::CreateMgr("a"), a);
    EXPECT_EQ(Calculator::GetMgr("a"), a);
    EXPECT_FALSE(a->registeredDuringInit);
    EXPECT_EQ(a->objRoot, a->GetSceneObject());
    EXPECT_EQ(a->objRoot->Name(), "a");
    EXPECT_EQ(a->mgrName, "a");
    EXPECT_EQ(Calculator::GetMgr("b"), nullptr);
    EXPECT_EQ(gCalls, (std::vector<std::string>{"Init a"}));
}

TEST_F(ManagerBases, GameObjectMonoMgrKeepsItsManagersUnderOneTypeNamedRoot) {
    Calculator* a = Calculator::CreateMgr("a");
    Calculator* b = Calculator::CreateMgr("b");
    Engine::SceneObject* root = Calculator::GetRoot();
    EXPECT_EQ(root->Name(), "ManagerBasesTest.Calculator");
    EXPECT_EQ(root->GetScene(), Engine::SceneManager::PersistentScene());
    EXPECT_EQ(a->GetTransform()->Parent(), root->GetTransform());
    EXPECT_EQ(b->GetTransform()->Parent(), root->GetTransform());
    EXPECT_EQ(Engine::SceneObject::Find("ManagerBasesTest.Calculator/b"), b->GetSceneObject());

    const Engine::Ref<Calculator> refA(a);
    const Engine::Ref<Calculator> refB(b);
    Calculator::DeleteAllMgr();
    EXPECT_EQ(Calculator::GetMgr("a"), nullptr);
    // The name was free at once, but the objects are checked after a frame, when deferred
    // destruction has run.
    EndFrame();
    EXPECT_FALSE(refA);
    EXPECT_FALSE(refB);
    // Deleting the managers empties the root but keeps it, so the next manager hangs below the
    // same object.
    EXPECT_EQ(Calculator::GetRoot(), root);
    EXPECT_EQ(root->GetTransform()->ChildCount(), 0);

    Calculator* again = Calculator::CreateMgr("a");
    EXPECT_EQ(again->GetTransform()->Parent(), root->GetTransform());
    // DeInit runs for a before b, which is both the creation order and the name order, so the test
    // does not tell which of the two decides.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"Init a", "Init b", "DeInit a", "DeInit b", "Init a"}));
}

TEST_F(ManagerBases, GameObjectMonoMgrDeletesOneNameAndIgnoresUnknownOnes) {
    Calculator::CreateMgr("a");
    Calculator* b = Calculator::CreateMgr("b");
    Calculator::DeleteMgr("unknown");
    Calculator::DeleteMgr("a");
    EXPECT_EQ(Calculator::GetMgr("a"), nullptr);
    EXPECT_EQ(Calculator::GetMgr("b"), b);
    // The name is unknown by now, so this adds no second DeInit.
    Calculator::DeleteMgr("a");
    EXPECT_EQ(gCalls, (std::vector<std::string>{"Init a", "Init b", "DeInit a"}));
}

TEST_F(ManagerBases, GameObjectMonoMgrTypesHaveTheirOwnRootsAndNames) {
    Calculator* calculator = Calculator::CreateMgr("world");
    Land::LineMgr* line = Land::LineMgr::CreateMgr("world");
    EXPECT_NE(Calculator::GetRoot(), Land::LineMgr::GetRoot());
    EXPECT_EQ(Land::LineMgr::GetRoot()->Name(), "ManagerBasesTest.Land.LineMgr");
    EXPECT_EQ(Calculator::GetMgr("world"), calculator);
    EXPECT_EQ(Land::LineMgr::GetMgr("world"), line);

    Land::LineMgr::DeleteAllMgr();  // the calculator is still there while the line manager goes
    EXPECT_EQ(Land::LineMgr::GetMgr("world"), nullptr);
    EXPECT_EQ(Calculator::GetMgr("world"), calculator);
    // No "DeInit world" appears: the types keep separate registries, so an equal name in one is
    // untouched when the other is emptied.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"Init world", "Init line world", "DeInit line world with calculator"}));
}

TEST_F(ManagerBases, GameObjectMonoMgrReplacesAManagerDestroyedElsewhere) {
    Calculator* a = Calculator::CreateMgr("a");
    Engine::DestroyImmediate(a->GetSceneObject());
    // A destroyed manager counts as absent although it was not deleted by name, so CreateMgr makes
    // a new one instead of returning the dead one.
    EXPECT_EQ(Calculator::GetMgr("a"), nullptr);
    Calculator* again = Calculator::CreateMgr("a");
    ASSERT_NE(again, nullptr);
    EXPECT_TRUE(again->IsAlive());
    Calculator::DeleteAllMgr();
    // Two Inits but one DeInit: the manager destroyed from outside is not de-initialised, not even
    // by DeleteAllMgr.
    EXPECT_EQ(gCalls, (std::vector<std::string>{"Init a", "Init a", "DeInit a"}));
}

TEST_F(ManagerBases, ASceneLoadLeavesEveryManagerInPlace) {
    Cutscenes* cutscenes = Cutscenes::Instance();
    Lines::CreateMgr("lines");
    Calculator* calculator = Calculator::CreateMgr("world");
    // Taken before the unload, so they show whether the original objects survived and not whether
    // replacements were made.
    const std::vector<Engine::Ref<Engine::Component>> managers{cutscenes, Lines::Instance(), calculator};
    const Engine::Ref<Engine::SceneObject> root(Calculator::GetRoot());

    Engine::SceneManager::UnloadAllButPersistent();
    Engine::SceneManager::SetActiveScene(Engine::SceneManager::CreateScene("next"));
    EndFrame();

    for (const auto& manager : managers)
        EXPECT_TRUE(manager);
    EXPECT_TRUE(root);
    EXPECT_EQ(Cutscenes::Instance(), cutscenes);
    EXPECT_EQ(Calculator::GetMgr("world"), calculator);
    EXPECT_EQ(Engine::SceneObject::Find("lines"), Lines::Instance()->GetSceneObject());
}

}  // namespace ManagerBasesTest

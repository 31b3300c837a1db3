/*
 * Exercises the scene layer by stepping a player by hand and checking what its callbacks did. Many
 * tests build objects, call player.Frame() and compare a list of strings that Traced components
 * append through gLog; others read counts, clocks, transforms or references directly. Because
 * frames run only when a test asks for one, reading or clearing the list between calls separates
 * what happens inside a call from what waits for a frame. The fixture points gLog at its own list
 * for the length of one test. The preferences test at the end needs no player and works on a
 * temporary folder.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <thread>

#include "engine/device/device.h"
#include "engine/scene/log.h"
#include "engine/scene/player.h"
#include "engine/scene/prefs.h"
#include "engine/scene/scene_object.h"

namespace Engine {
namespace {

// Components have no access to the fixture, so they reach the current test's list through this
// pointer. It is null outside a SceneTest.
std::vector<std::string>* gLog = nullptr;

// Does nothing while no list is installed, so callbacks that fire during teardown are harmless to
// the log.
void Note(const std::string& what) {
    if (gLog) gLog->push_back(what);
}

// Overriding these callbacks is what puts the component into the matching stages. FixedUpdate is
// left out, and a later test counts on that stage staying empty.
struct Traced : Component {
    explicit Traced(std::string t) : tag(std::move(t)) {}
    std::string tag;
    void Awake() override { Note(tag + ".Awake"); }
    void OnEnable() override { Note(tag + ".OnEnable"); }
    void Start() override { Note(tag + ".Start"); }
    void Update() override { Note(tag + ".Update"); }
    void LateUpdate() override { Note(tag + ".LateUpdate"); }
    void OnDisable() override { Note(tag + ".OnDisable"); }
    void OnDestroy() override { Note(tag + ".OnDestroy"); }
};

// Overrides nothing, so it belongs to no stage; it stands for components that should cost a frame
// nothing.
struct Quiet : Component {};

// The sibling is added before the note is written, so the order of the entries shows whether the
// nested wake-up ran inside this Awake.
struct Adder : Component {
    void Awake() override {
        GetSceneObject()->AddComponent<Traced>("added");
        Note("adder.Awake");
    }
};

class SceneTest : public ::testing::Test {
protected:
    // The list is installed in the constructor body, after the player exists, so a test starts
    // with only its own entries.
    SceneTest() : player(PlayerOptions{true}) { gLog = &log; }
    // This body runs before the members are destroyed. Clearing the pointer here keeps callbacks
    // raised by the player's teardown from being noted.
    ~SceneTest() override { gLog = nullptr; }
    // The tag names the component in the log and, when no object is given, also the new object, so
    // Find can use it.
    Traced* MakeTraced(const std::string& tag, SceneObject* on = nullptr) {
        SceneObject* object = on ? on : SceneObject::Create(tag);
        return object->AddComponent<Traced>(tag);
    }
    // Declared before the player and therefore destroyed after it.
    std::vector<std::string> log;
    Player player;
};

// Awake and OnEnable are complete when AddComponent returns, without any frame. Start waits for
// the next frame but still comes ahead of Update there.
TEST_F(SceneTest, AComponentWakesInsideAddAndStartsBeforeItsFirstUpdateInTheSameFrame) {
    MakeTraced("a");
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
    log.clear();
    player.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"a.Start", "a.Update", "a.LateUpdate"}));
}

TEST_F(SceneTest, AComponentAddedDuringUpdateStartsInTheNextFrame) {
    struct Spawner : Component {
        // Limits the spawner to one addition; without it the second frame would add another
        // component and its entries would mix with the expected ones.
        bool done = false;
        void Update() override {
            if (done) return;
            done = true;
            GetSceneObject()->AddComponent<Traced>("late");
        }
    };
    SceneObject::Create("s")->AddComponent<Spawner>();
    player.Frame();
    // Waking is immediate even in the middle of a stage, while Start, Update and LateUpdate are
    // all held back, including the LateUpdate that still follows in this frame.
    EXPECT_EQ(log, (std::vector<std::string>{"late.Awake", "late.OnEnable"}));
    log.clear();
    player.Frame();
    EXPECT_EQ(log, (std::vector<std::string>{"late.Start", "late.Update", "late.LateUpdate"}));
}

TEST_F(SceneTest, InactiveObjectsWakeTheirComponentsWhenActivated) {
    SceneObject* parent = SceneObject::Create("parent");
    SceneObject* child = SceneObject::Create("child");
    child->GetTransform()->SetParent(parent->GetTransform());
    // The child is itself active, but an inactive ancestor is enough to hold back the wake-up of a
    // component added to it.
    parent->SetActive(false);
    MakeTraced("c", child);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(child->ActiveInHierarchy());
    parent->SetActive(true);
    EXPECT_EQ(log, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
    log.clear();
    parent->SetActive(false);
    // Only OnDisable appears. Awake belongs to the first activation and OnDestroy to destruction,
    // so switching an object off reports neither.
    EXPECT_EQ(log, (std::vector<std::string>{"c.OnDisable"}));
}

TEST_F(SceneTest, ComponentsAddedInAwakeWakeInsideThatAwake) {
    SceneObject::Create("x")->AddComponent<Adder>();
    EXPECT_EQ(log, (std::vector<std::string>{"added.Awake", "added.OnEnable", "adder.Awake"}));
}

TEST_F(SceneTest, DestroyWaitsForTheEndOfTheFrameAndRefsGoFalse) {
    struct SelfDestroy : Component {
        void Update() override {
            Destroy(GetSceneObject());
            Note("still here: " + Name());  // `this` is valid after destroying its own object
        }
    };
    SceneObject* object = SceneObject::Create("doomed");
    object->AddComponent<SelfDestroy>();
    // Added after SelfDestroy, so its Update runs after the Destroy call and shows that siblings
    // finish the frame.
    MakeTraced("t", object);
    // Taken while the object is alive; the reference must turn false by itself once the object is
    // destroyed.
    Ref<SceneObject> ref(object);
    log.clear();
    player.Frame();
    EXPECT_FALSE(ref);
    EXPECT_EQ(log, (std::vector<std::string>{"t.Start", "still here: doomed", "t.Update", "t.LateUpdate", "t.OnDisable",
                                             "t.OnDestroy"}));
    EXPECT_EQ(SceneObject::Find("doomed"), nullptr);
}

TEST_F(SceneTest, DestroyImmediateRunsTheMomentsAtOnceAndTakesTheChildren) {
    SceneObject* parent = SceneObject::Create("p");
    Traced* child = MakeTraced("child");
    child->GetTransform()->SetParent(parent->GetTransform());
    Ref<Component> childRef(child);
    log.clear();
    // Only the parent is named, yet the child's callbacks are in the log when the call returns.
    DestroyImmediate(parent);
    EXPECT_EQ(log, (std::vector<std::string>{"child.OnDisable", "child.OnDestroy"}));
    EXPECT_FALSE(childRef);
    player.Frame();  // frees the memory
}

TEST_F(SceneTest, AnOnDestroyThatEnablesASiblingLeavesNoStageHoldingIt) {
    struct Enabler : Component {
        Component* sibling = nullptr;
        // Runs in the middle of the object's destruction and tries to bring a sibling back into
        // the stages.
        void OnDestroy() override { sibling->SetEnabled(true); }
    };
    SceneObject* object = SceneObject::Create("o");
    auto* enabler = object->AddComponent<Enabler>();
    Traced* traced = MakeTraced("t", object);
    enabler->sibling = traced;
    // The sibling has to be off beforehand, or enabling it during destruction would change nothing
    // and the case would not be reached.
    traced->SetEnabled(false);
    player.Frame();
    DestroyImmediate(object);
    // Enabler overrides no stage, so any count above zero would be the Traced component, held by
    // pointer while its memory is about to be freed.
    EXPECT_EQ(player.GetWorld().StageCount(Stage::Update), 0u);
    log.clear();
    player.Frame();  // frees the memory, which no stage may reach
    player.Frame();
    EXPECT_TRUE(log.empty());
}

TEST_F(SceneTest, PersistentObjectsSurviveUnloadingTheScenes) {
    SceneObject* keep = SceneObject::Create("keep");
    SceneObject* child = SceneObject::Create("kid");
    child->GetTransform()->SetParent(keep->GetTransform());
    SceneObject* drop = SceneObject::Create("drop");
    // Called on the root only; the child is expected to move to the persistent scene along with
    // it.
    DontDestroyOnLoad(keep);
    Ref<SceneObject> dropRef(drop);
    SceneManager::UnloadAllButPersistent();
    EXPECT_FALSE(dropRef);
    EXPECT_EQ(SceneObject::Find("keep"), keep);
    EXPECT_EQ(SceneObject::Find("keep/kid"), child);
    EXPECT_EQ(child->GetScene(), SceneManager::PersistentScene());
    // Unloading must still leave an active scene, so that objects created afterwards have
    // somewhere to go.
    EXPECT_NE(SceneManager::ActiveScene(), nullptr);
}

TEST_F(SceneTest, OnlyComponentsThatOverrideAStageJoinIt) {
    for (int i = 0; i < 1000; ++i)
        SceneObject::Create("q")->AddComponent<Quiet>();
    MakeTraced("t");
    // 1001 components exist besides the transforms, but only the Traced one overrides Update.
    EXPECT_EQ(player.GetWorld().StageCount(Stage::Update), 1u);
    EXPECT_EQ(player.GetWorld().StageCount(Stage::FixedUpdate), 0u);
    // The stage set is worked out from the type at compile time, so a wrong answer stops the
    // build.
    static_assert(StagesOf<Quiet>() == 0);
}

TEST_F(SceneTest, AnErrorInOneCallbackIsLoggedAndTheFrameGoesOn) {
    struct Throws : Component {
        void Update() override { throw std::runtime_error("boom"); }
    };
    Debug::SetConsole(false);
    std::vector<std::string> errors;
    // Keeps only messages of the Exception kind; the handle is stored because the same one is
    // needed to remove the listener.
    auto listener = Debug::Listener::From([&](const std::string& m, const std::string&, LogType t) {
        if (t == LogType::Exception) errors.push_back(m);
    });
    Debug::AddListener(listener);
    SceneObject::Create("bad")->AddComponent<Throws>();
    MakeTraced("good");
    log.clear();
    player.Frame();
    // The listener refers to a local vector, so it has to be removed before the test returns.
    Debug::RemoveListener(listener);
    Debug::SetConsole(true);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("boom"), std::string::npos);
    // The message names the object as well as the error text, which lets a reader of the log find
    // the failing component.
    EXPECT_NE(errors[0].find("'bad'"), std::string::npos);
    EXPECT_EQ(log, (std::vector<std::string>{"good.Start", "good.Update", "good.LateUpdate"}));
}

TEST_F(SceneTest, RoutinesEndWithTheirComponentAndDelayedCallsNeverRunInTheirOwnFrame) {
    Traced* t = MakeTraced("r");
    int ticks = 0;
    // The counter is a parameter because a coroutine keeps its parameters, here a reference, in
    // its own frame, whereas captures stay in the lambda object.
    auto ticker = [](int& n) -> Routine {
        for (;;) {
            ++n;
            co_await NextFrame();
        }
    };
    t->StartRoutine(ticker(ticks));
    int called = 0;
    t->Invoke(
        "later", [&] { ++called; }, 0);
    // A delay of zero still means a later frame, not a call from inside Invoke.
    EXPECT_EQ(called, 0);
    player.Frame();
    EXPECT_EQ(called, 1);
    // One frame resumes the routine once, giving the second tick; the first comes from
    // StartRoutine, which runs the body up to its first co_await.
    EXPECT_EQ(ticks, 2);
    t->GetSceneObject()->SetActive(false);  // deactivation stops routines
    player.Frame();
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(t->RoutineCount(), 0u);
}

// The first frame adds no time. The second adds 1/30 to both clocks and the third, at scale 0,
// adds 1/30 to the unscaled one alone: 2/30 against 1/30, with three frames counted.
TEST_F(SceneTest, TheFixedStepAdvancesTheClocksByOneFrameAndTheScaleOnlyTheGameTime) {
    App::SetTargetFrameRate(30);
    player.Frame();
    player.Frame();
    Time::SetTimeScale(0);
    player.Frame();
    EXPECT_NEAR(Time::unscaledTime(), 2.0 / 30, 1e-9);
    EXPECT_NEAR(Time::time(), 1.0 / 30, 1e-9);
    EXPECT_EQ(Time::frameCount(), 3);
}

/// Busy until the steady clock has moved on by `seconds`.
void Spin(double seconds) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
    }
}

TEST_F(SceneTest, TheFrameObserverSeesEachFrameWithItsDrawingApart) {
    std::vector<FrameTiming> seen;
    player.SetFrameObserver([&](const FrameTiming& t) { seen.push_back(t); });
    // The three delays add up to 6 ms, of which 3 + 1 ms fall in the drawing phases. The checks
    // are lower bounds only, since a busy machine can make a phase longer but not shorter.
    player.AddHook(FramePhase::Input, [] { Spin(0.002); });
    player.AddHook(FramePhase::Render, [] { Spin(0.003); });
    player.AddHook(FramePhase::Overlay, [] { Spin(0.001); });
    player.Frame();
    player.Frame();
    player.SetFrameObserver(nullptr);
    // Runs without an observer; a third entry in the list would mean that passing nullptr had not
    // removed it.
    player.Frame();
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].frame, 1);
    EXPECT_EQ(seen[1].frame, 2);
    for (const FrameTiming& t : seen) {
        EXPECT_GE(t.drawingSeconds, 0.004);  // the render and overlay phases, not the input
        EXPECT_GE(t.seconds - t.drawingSeconds, 0.002);
    }
}

TEST_F(SceneTest, TheLiveObjectCountFollowsObjectsAndComponentsUntilTheyAreFreed) {
    // Compared as a difference, because the count covers the whole process and need not start at
    // zero.
    const int64_t before = App::liveObjectCount();
    SceneObject* object = SceneObject::Create("counted");  // with its transform
    object->AddComponent<Quiet>();
    EXPECT_EQ(App::liveObjectCount(), before + 3);
    Destroy(object);
    // The first frame carries out the pending Destroy at its end; the memory is released a frame
    // later, and the count drops only then.
    player.Frame();
    player.Frame();
    EXPECT_EQ(App::liveObjectCount(), before);
}

TEST_F(SceneTest, TransformsKeepTheWorldPlacementWhenReparented) {
    SceneObject* a = SceneObject::Create("a");
    SceneObject* b = SceneObject::Create("b");
    a->GetTransform()->SetPosition({10, 0, 0});
    a->GetTransform()->SetEulerAngles({0, 90, 0});
    b->GetTransform()->SetPosition({10, 0, 5});
    b->GetTransform()->SetParent(a->GetTransform());
    EXPECT_EQ(b->GetTransform()->Position(), Vector3(10, 0, 5));
    EXPECT_EQ(b->GetTransform()->LocalPosition(), Vector3(-5, 0, 0));  // +z of the world is -x of a
    // With false the local values are kept instead of the world ones, so (-5, 0, 0) is now read as
    // a world position.
    b->GetTransform()->SetParent(nullptr, false);
    EXPECT_EQ(b->GetTransform()->Position(), Vector3(-5, 0, 0));
    // A transform that is its own parent would make an endless chain, so the call is refused.
    EXPECT_THROW(a->GetTransform()->SetParent(a->GetTransform()), InvalidOperationError);
}

TEST_F(SceneTest, AParentsMoveReachesTheChangeMarksOfItsDescendants) {
    Transform* root = SceneObject::Create("root")->GetTransform();
    Transform* child = SceneObject::Create("child")->GetTransform();
    Transform* leaf = SceneObject::Create("leaf")->GetTransform();
    child->SetParent(root);
    leaf->SetParent(child);
    // Building the hierarchy may already have marked the nodes; the marks are cleared to show the
    // effect of the move alone.
    for (Transform* t : {root, child, leaf})
        t->SetHasChanged(false);
    const uint64_t leafBefore = leaf->PlacementVersion();

    // The leaf is two levels below, so the change has to pass through the child to reach it.
    root->SetLocalPosition({1, 0, 0});
    EXPECT_TRUE(leaf->HasChanged());
    EXPECT_TRUE(child->HasChanged());
    EXPECT_NE(leaf->PlacementVersion(), leafBefore);

    // Clearing one node leaves the others marked; only a later move marks it again.
    leaf->SetHasChanged(false);
    EXPECT_FALSE(leaf->HasChanged());
    EXPECT_TRUE(child->HasChanged());
    const uint64_t leafSettled = leaf->PlacementVersion();
    leaf->SetLocalPosition({0, 1, 0});
    EXPECT_TRUE(leaf->HasChanged());
    EXPECT_NE(leaf->PlacementVersion(), leafSettled);

    // A move below does not mark the nodes above; a mark set by hand stays until cleared.
    root->SetHasChanged(false);
    leaf->SetLocalPosition({0, 2, 0});
    EXPECT_FALSE(root->HasChanged());
    root->SetHasChanged(true);
    EXPECT_TRUE(root->HasChanged());
}

}  // namespace
}  // namespace Engine

namespace Engine {
namespace {

TEST(PlayerPrefs, KeepsTypedValuesAcrossASaveAndAReload) {
    // The process id keeps test processes running at the same time out of each other's files.
    const auto folder = std::filesystem::temp_directory_path() / ("korvane-prefs-" + std::to_string(::getpid()));
    Device::Info().persistentDataPath = folder.string();
    // The path is set first, so this and the later reloads work from the new folder.
    PlayerPrefs::Reload();
    PlayerPrefs::SetInt("level", 7);
    PlayerPrefs::SetFloat("volume", 0.5f);
    PlayerPrefs::SetString("name", "\xE7\x8E\xA9\xE5\xAE\xB6");
    PlayerPrefs::Save();
    // Replaces the values in memory with those on disk, so the checks below test what Save wrote.
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 7);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("volume"), 0.5f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "\xE7\x8E\xA9\xE5\xAE\xB6");
    EXPECT_EQ(PlayerPrefs::GetInt("name", -1), -1);  // a string is no integer
    PlayerPrefs::DeleteKey("level");
    EXPECT_FALSE(PlayerPrefs::HasKey("level"));
    std::filesystem::remove_all(folder);
    // With the folder gone there is nothing to read, which leaves no values behind for later
    // tests.
    PlayerPrefs::Reload();
}

}  // namespace
}  // namespace Engine

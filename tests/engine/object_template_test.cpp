/*
 * Packs JSON templates and scenes into bundle files in a temporary folder, loads them back and
 * checks the objects they turn into. Declare registers the test components under the type names
 * that the JSON uses, which has to happen before a template is read. From there a template goes
 * through LoadAsset and Instantiate, while a scene goes through SceneManager, and a frame of the
 * player follows where objects are expected to be gone. Loaded bundles are shared by the process:
 * an asset named in one can be found from another, and the fixture unloads them all after each
 * test.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/assets/asset_bundle.h"
#include "engine/assets/async_operation.h"
#include "engine/assets/object_template.h"
#include "engine/assets/setting_values.h"
#include "engine/assets/text_asset.h"
#include "engine/bundle_files.h"
#include "engine/scene/player.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "script/class_builder.h"
#include "script/env.h"
#include "support/declare_types.h"

namespace Engine {
namespace {

using Testing::MakeBundle;

// Has a field for each kind of setting under test: number, text, vector, list, references to an
// object and to a component, a text asset and a template. One tree can so cover all the
// conversions.
struct Turret : Component {
    float range = 1;
    std::string label;
    Vector3 offset;
    std::vector<int> levels;
    Ref<SceneObject> target;
    Ref<Turret> partner;
    std::shared_ptr<TextAsset> note;
    std::shared_ptr<ObjectTemplate> plan;
    // Keeps -1 until Awake runs, then takes the range of that moment: 5 if the settings were
    // already applied, the default 1 if they came too late.
    float rangeWhenAwake = -1;
    void Awake() override { rangeWhenAwake = range; }
};

/// Loads another scene in place of its own as it wakes, as a launcher scene's script may.
struct SceneSwitch : Component {
    std::string next;
    void Awake() override { SceneManager::LoadScene(next); }
};

// The fixture's constructor calls this for each test, but the type registry is global and outlives
// them, so the flag lets the registration happen once.
void Declare() {
    static bool done = false;
    if (done) return;
    done = true;
    // The engine's types go first, because the classes below name Component as their base.
    Testing::DeclareEngineTypes();
    Script::Types& types = Script::Types::Global();
    // The name given here is the "type" that the JSON below asks for, and the names of the
    // settings are its keys.
    types.Class<Turret, Component>("Korvane.Turret")
        .Setting("range", &Turret::range)
        .Setting("label", &Turret::label)
        .Setting("offset", &Turret::offset)
        .Setting("levels", &Turret::levels)
        .Setting("target", &Turret::target)
        .Setting("partner", &Turret::partner)
        .Setting("note", &Turret::note)
        .Setting("plan", &Turret::plan);
    types.Class<SceneSwitch, Component>("Korvane.SceneSwitch").Setting("next", &SceneSwitch::next);
}

// References point both ways: "main" names "flag" and "second", which come later in the text, and
// "second" names "main" back. They can therefore be resolved only once the whole tree exists. Ids
// stand for objects and components alike: "flag" is an object, "second" a component.
constexpr const char* kBase = R"({"name": "base", "id": "base",
    "components": [{"type": "Korvane.Turret", "id": "main", "settings": {
        "range": 5, "label": "A", "offset": [1, 2, 3], "levels": [1, 2],
        "target": {"ref": "flag"}, "partner": {"ref": "second"}, "note": {"asset": "readme"}}}],
    "children": [
        {"name": "flag", "id": "flag", "transform": {"position": [0, 1, 0], "scale": [2, 2, 2]}},
        {"name": "tower", "active": false, "layer": 5, "tag": "Tower",
         "components": [{"type": "Korvane.Turret", "id": "second", "settings": {"partner": {"ref": "main"}}}]}]})";

// Gives each test a running player and a loaded bundle with the template "base" and the text
// "readme" that it refers to.
class Templates : public ::testing::Test {
protected:
    Templates() : player(PlayerOptions{true}) {
        Declare();
        const std::string path = folder / "camp";
        Testing::WriteFile(path, MakeBundle({{"base", "template", kBase}, {"readme", "text", "read me"}}));
        bundle = AssetBundle::LoadFromFile(path);
    }
    // Runs before the members go, so the bundles are unloaded while the player and the folder
    // still exist. Without it a later test would find this one's bundles still loaded.
    ~Templates() override { AssetBundle::UnloadAllAssetBundles(true); }

    // Declared first and so destroyed last, after the player and the bundle that was read from it.
    Korvane::Testing::TempFolder folder;
    Testing::ErrorLog log;
    Player player;
    std::shared_ptr<AssetBundle> bundle;
};

/// Checks that the tree under `root` is a full copy of the template whose references stay inside it.
void ExpectOwnTree(SceneObject* root) {
    // A failed assertion in here leaves this helper, not the test that called it. It guards the
    // GetChild calls that follow.
    ASSERT_EQ(root->GetTransform()->ChildCount(), 2);
    SceneObject* flag = root->GetTransform()->GetChild(0)->GetSceneObject();
    SceneObject* tower = root->GetTransform()->GetChild(1)->GetSceneObject();
    auto* main = root->GetComponent<Turret>();
    auto* second = tower->GetComponent<Turret>();
    // Both pointers are used without a check from here on.
    ASSERT_TRUE(main && second);
    EXPECT_EQ(main->target.Get(), flag);
    // The partner sits on an inactive object, yet the reference to it must still resolve.
    EXPECT_EQ(main->partner.Get(), second);
    EXPECT_EQ(second->partner.Get(), main);
    EXPECT_EQ(main->range, 5);
    EXPECT_EQ(main->rangeWhenAwake, 5);  // settings are in place before anything wakes
    EXPECT_EQ(main->label, "A");
    EXPECT_EQ(main->offset, Vector3(1, 2, 3));
    EXPECT_EQ(main->levels, (std::vector<int>{1, 2}));
    ASSERT_TRUE(main->note);
    EXPECT_EQ(main->note->text(), "read me");
    EXPECT_EQ(flag->GetTransform()->LocalPosition(), Vector3(0, 1, 0));
    EXPECT_EQ(flag->GetTransform()->LocalScale(), Vector3(2, 2, 2));
    EXPECT_FALSE(tower->ActiveSelf());
    EXPECT_EQ(second->rangeWhenAwake, -1);  // an inactive object does not wake
    EXPECT_EQ(tower->Layer(), 5);
    EXPECT_EQ(tower->Tag(), "Tower");
}

TEST_F(Templates, InstantiatingTwiceGivesTwoTreesThatEachPointIntoThemselves) {
    auto base = bundle->LoadAsset<ObjectTemplate>("base");
    // The first logged error is added to the message, since a template that fails to load gives
    // just a null pointer.
    ASSERT_TRUE(base) << (log.errors.empty() ? "" : log.errors.front());
    SceneObject* holder = SceneObject::Create("holder");
    // One copy goes under a parent and one stands at the root; the tree inside must be the same in
    // both.
    SceneObject* one = Instantiate(*base, holder->GetTransform());
    SceneObject* two = Instantiate(*base);
    ExpectOwnTree(one);
    ExpectOwnTree(two);
    EXPECT_EQ(one->GetTransform()->Parent(), holder->GetTransform());
    // Objects belong to their tree, so the two targets differ. Assets are shared, so both notes
    // are the same pointer.
    EXPECT_NE(one->GetComponent<Turret>()->target.Get(), two->GetComponent<Turret>()->target.Get());
    EXPECT_EQ(one->GetComponent<Turret>()->note, two->GetComponent<Turret>()->note);
}

TEST_F(Templates, ANameSharedByAssetsOfTwoTypesGivesEachSettingTheAssetOfItsType) {
    const std::string path = folder / "twins";
    // Two assets have the name "twin", so the name alone cannot tell them apart: each reference
    // below also says which type it wants.
    Testing::WriteFile(path, MakeBundle({{"twin", "text", "a note"},
                                         {"twin", "template", R"({"name": "plan"})"},
                                         {"user", "template", R"({"name": "user", "components": [
                                             {"type": "Korvane.Turret", "settings": {
                                                 "note": {"asset": "twin", "type": "text"},
                                                 "plan": {"asset": "twin", "type": "template"}}}]})"}}));
    auto twins = AssetBundle::LoadFromFile(path);
    auto user = twins->LoadAsset<ObjectTemplate>("user");
    ASSERT_TRUE(user) << (log.errors.empty() ? "" : log.errors.front());
    auto* turret = Instantiate(*user)->GetComponent<Turret>();
    ASSERT_TRUE(turret->note && turret->plan) << (log.errors.empty() ? "" : log.errors.front());
    EXPECT_EQ(turret->note->text(), "a note");
    // "plan" is the name written inside the template, while "twin" is the asset's name in the
    // bundle. Reading it proves that the template was found and not the text.
    EXPECT_EQ(turret->plan->Root()["name"].AsString(), "plan");
}

TEST_F(Templates, CopyingALiveTreeRepointsReferencesAndKeepsThoseLeadingOut) {
    auto base = bundle->LoadAsset<ObjectTemplate>("base");
    SceneObject* original = Instantiate(*base);
    SceneObject* outsider = SceneObject::Create("outsider");
    // Points the tower's component out of the tree, so that the copy has both kinds of reference:
    // those to repoint and one to keep.
    original->GetTransform()->GetChild(1)->GetSceneObject()->GetComponent<Turret>()->target = outsider;
    // This copy is made from the live objects and not from the template, so it has to carry over
    // their current values, the new target among them.
    SceneObject* copy = Instantiate(original);
    EXPECT_EQ(copy->Name(), "base(Clone)");
    ExpectOwnTree(copy);
    auto* copiedSecond = copy->GetTransform()->GetChild(1)->GetSceneObject()->GetComponent<Turret>();
    // The very same outsider, neither copied along nor cleared.
    EXPECT_EQ(copiedSecond->target.Get(), outsider);
}

TEST_F(Templates, BrokenTemplatesLogAnErrorNamingTemplateAndFaultAndLoadAsNone) {
    struct Case {
        const char* json;
        const char* fault;
    };
    // Each case pairs a template with a word its error must contain: an unknown type, a known type
    // that is no component, sitting in a child, a setting the type lacks, a value of the wrong
    // kind for "children", and JSON that breaks off.
    const std::vector<Case> cases = {
        {R"({"name": "a", "components": [{"type": "Korvane.Nope"}]})", "Korvane.Nope"},
        {R"({"name": "a", "children": [{"name": "b", "components": [{"type": "Engine.SceneObject"}]}]})",
         "Engine.SceneObject"},
        {R"({"name": "a", "components": [{"type": "Korvane.Turret", "settings": {"reach": 1}}]})", "reach"},
        {R"({"name": "a", "children": 3})", "children"},
        {R"({"name": )", "JSON"},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // A new name for each case, so that an error logged for an earlier one cannot satisfy the
        // check on the log.
        const std::string name = "broken" + std::to_string(n++);
        const std::string path = folder / name;
        Testing::WriteFile(path, MakeBundle({{name, "template", c.json}}));
        auto broken = AssetBundle::LoadFromFile(path);
        EXPECT_EQ(broken->LoadAsset(name), nullptr);
        EXPECT_TRUE(log.Has({name, c.fault})) << (log.errors.empty() ? "" : log.errors.back());
    }
}

TEST_F(Templates, AValueOfTheWrongKindFailsTheInstantiationAndLeavesNothing) {
    const std::string path = folder / "odd";
    // Both templates name a known type and known settings, so they load. The fault lies in the
    // values, a text for a number and an id that no object has, and comes out when the tree is
    // built.
    Testing::WriteFile(path, MakeBundle({{"odd", "template", R"({"name": "odd", "components": [
        {"type": "Korvane.Turret", "settings": {"range": "far"}}]})"},
                                         {"dangling", "template", R"({"name": "dangling", "components": [
        {"type": "Korvane.Turret", "settings": {"target": {"ref": "nowhere"}}}]})"}}));
    auto odd = AssetBundle::LoadFromFile(path);
    for (const char* name : {"odd", "dangling"}) {
        auto tree = odd->LoadAsset<ObjectTemplate>(name);
        ASSERT_TRUE(tree);
        EXPECT_THROW(Instantiate(*tree), FormatError);
        // The search comes after a frame, by which time nothing of the half-built tree may be
        // left.
        player.Frame();
        EXPECT_EQ(SceneObject::Find(name), nullptr);
    }
}

TEST_F(Templates, ScriptsInstantiateTemplatesAndCopies) {
    auto env = Script::LuaEnv::Create();
    // holder, first and second are globals on purpose: a later DoString reads `second`, which a
    // local of this chunk would not allow. Lua lists start at 1, so the index picks the first
    // loaded bundle.
    env->DoString(R"(
        local bundle = Engine.AssetBundle.GetAllLoadedAssetBundles()[1]
        local base = bundle:LoadAsset("base", "template")
        holder = Engine.SceneObject("holder")
        first = Engine.ObjectTemplate.Instantiate(base, holder.transform)
        second = Engine.ObjectTemplate.Instantiate(first)
    )");
    SceneObject* holder = SceneObject::Find("holder");
    ASSERT_TRUE(holder);
    // One child and not two: `second` was copied without a parent, so it does not land beside the
    // object it was copied from.
    ASSERT_EQ(holder->GetTransform()->ChildCount(), 1);
    ExpectOwnTree(holder->GetTransform()->GetChild(0)->GetSceneObject());
    EXPECT_EQ(env->DoString("return second.name").front().AsString(), "base(Clone)");
    env->Dispose();
}

// "readme" is not in the bundle of scenes but in the one that the base fixture loads, so this also
// checks that a scene finds assets across bundles.
constexpr const char* kCamp = R"({"objects": [
    {"name": "ground", "components": [{"type": "Korvane.Turret", "settings": {"note": {"asset": "readme"}}}]},
    {"name": "sky"}]})";
constexpr const char* kHud = R"({"objects": [{"name": "panel"}]})";

// Adds a bundle of scenes to the template fixture. The base constructor runs first, so the types
// are declared and "readme" is loaded by the time a scene asks for them.
class Scenes : public Templates {
protected:
    Scenes() {
        const std::string path = folder / "scenes";
        // Scenes go into a bundle of their own format, kStreamedScenes. "launcher" has a second
        // object after the one that switches scenes, and "broken" names a type that is not
        // registered.
        Testing::WriteFile(path,
                           MakeBundle({{"maps/camp", "scene", kCamp},
                                       {"hud", "scene", kHud},
                                       {"launcher", "scene", R"({"objects": [
                                            {"name": "switch", "components": [
                                                {"type": "Korvane.SceneSwitch", "settings": {"next": "hud"}}]},
                                            {"name": "left behind"}]})"},
                                       {"broken", "scene",
                                        R"({"objects": [{"name": "x", "components": [{"type": "Korvane.Nope"}]}]})"}},
                                      0, BundleFormat::kStreamedScenes));
        scenes = AssetBundle::LoadFromFile(path);
        // Notes each finished load with its mode, so that tests can check which scenes were
        // announced and in what order.
        SceneManager::SceneLoaded().Add(Delegate<void(Scene*, LoadSceneMode)>::From(
            [this](Scene* scene, LoadSceneMode mode) { loaded.emplace_back(scene->Name(), mode); }));
    }
    std::shared_ptr<AssetBundle> scenes;
    std::vector<std::pair<std::string, LoadSceneMode>> loaded;
};

TEST_F(Scenes, LoadSinglyOrAdditivelyAndKeepThePersistentScene) {
    SceneObject* kept = SceneObject::Create("kept");
    DontDestroyOnLoad(kept);
    SceneObject::Create("old");
    // The scene is stored as "maps/camp" and found by the last part of its path, which is also its
    // name.
    Scene* camp = SceneManager::LoadScene("camp");
    ASSERT_TRUE(camp);
    EXPECT_EQ(SceneManager::ActiveScene(), camp);
    EXPECT_EQ(camp->RootCount(), 2);
    EXPECT_EQ(camp->Path(), "maps/camp");
    ASSERT_TRUE(SceneObject::Find("ground"));
    EXPECT_EQ(SceneObject::Find("ground")->GetComponent<Turret>()->note->text(), "read me");
    // The objects of the scene that was replaced are looked for after a frame has run.
    player.Frame();
    EXPECT_EQ(SceneObject::Find("old"), nullptr);

    // An additive load puts its objects beside those of camp and leaves camp the active scene.
    Scene* hud = SceneManager::LoadScene("hud", LoadSceneMode::Additive);
    ASSERT_TRUE(hud);
    EXPECT_EQ(SceneManager::ActiveScene(), camp);
    EXPECT_TRUE(SceneObject::Find("panel") && SceneObject::Find("sky"));

    // A single load clears all that was loaded before it, the additive hud as well as the older
    // camp. `kept` survives because it was moved out of the scenes at the start.
    SceneManager::LoadScene("camp");
    player.Frame();
    EXPECT_EQ(SceneObject::Find("panel"), nullptr);
    EXPECT_TRUE(kept->IsAlive());
    // Compared before the failing loads below, so the list holds the three loads that succeeded.
    EXPECT_EQ(loaded,
              (std::vector<std::pair<std::string, LoadSceneMode>>{
                  {"camp", LoadSceneMode::Single}, {"hud", LoadSceneMode::Additive}, {"camp", LoadSceneMode::Single}}));

    EXPECT_EQ(SceneManager::LoadScene("nowhere"), nullptr);
    EXPECT_TRUE(log.Has({"nowhere"}));
    // A scene that fails part of the way returns null, logs its name and the fault, and must not
    // stay behind in the list of scenes.
    EXPECT_EQ(SceneManager::LoadScene("broken", LoadSceneMode::Additive), nullptr);
    EXPECT_TRUE(log.Has({"broken", "Korvane.Nope"}));
    EXPECT_EQ(SceneManager::GetSceneByName("broken"), nullptr);

    auto env = Script::LuaEnv::Create();
    // Scripts get the loaded scene back as an object, whose name is read here.
    const auto results =
        env->DoString("return Engine.SceneManager.LoadScene('hud', Engine.LoadSceneMode.Additive).name");
    EXPECT_EQ(results.front().AsString(), "hud");
    env->Dispose();
}

TEST_F(Scenes, ASceneThatLoadsAnotherAsItWakesGivesWayToIt) {
    // The scene is replaced while its own objects wake, before LoadScene can return it, so the
    // caller gets null although another scene was loaded and is active.
    EXPECT_EQ(SceneManager::LoadScene("launcher"), nullptr);
    ASSERT_TRUE(SceneManager::ActiveScene());
    EXPECT_EQ(SceneManager::ActiveScene()->Name(), "hud");
    player.Frame();
    EXPECT_TRUE(SceneObject::Find("panel"));
    // The object listed after the switch must not outlive its scene either.
    EXPECT_FALSE(SceneObject::Find("left behind"));
    EXPECT_EQ(loaded.back().first, "hud");
}

TEST_F(Scenes, AsyncLoadsReportProgressAndFinishInALaterFrame) {
    auto operation = SceneManager::LoadSceneAsync("hud", LoadSceneMode::Additive);
    ASSERT_TRUE(operation);
    // Holds right after the call: an async load never finishes inside the call that starts it.
    EXPECT_FALSE(operation->isDone());
    std::vector<float> progress{operation->progress()};
    // Each pass runs a frame, since the load ends within one, and then sleeps for a millisecond to
    // give the worker time. The limit of 2000 passes makes a stuck load fail the test instead of
    // hanging it.
    for (int i = 0; i < 2000 && !operation->isDone(); ++i) {
        player.Frame();
        // Adds a value when it differs from the last one, so the list holds the steps of the
        // progress. It may never fall, which the sorted check below confirms.
        if (progress.back() != operation->progress()) progress.push_back(operation->progress());
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(operation->isDone());
    // The worker may have read the scene before the first look, but the load ends in a frame.
    EXPECT_LT(progress.front(), 1);
    EXPECT_EQ(progress.back(), 1);
    EXPECT_TRUE(std::is_sorted(progress.begin(), progress.end()));
    EXPECT_TRUE(SceneObject::Find("panel"));
    EXPECT_EQ(loaded.back().first, "hud");

    // A fault in the scene's content does not show at this call; it is in the log once the frames
    // have carried the load to its end.
    auto broken = SceneManager::LoadSceneAsync("broken", LoadSceneMode::Additive);
    for (int i = 0; i < 2000 && !broken->isDone(); ++i) {
        player.Frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(log.Has({"broken", "Korvane.Nope"}));
}

}  // namespace
}  // namespace Engine

/*
 * Drives two animation front ends and checks which state or clip the engine ends up playing.
 * Requests go in by plain name: AnimatorEx may exchange a name for a weighted variant before
 * passing it to the player on its object, and Animator2D combines it with its object's heading to
 * pick a directed state on a child. The weight and angle checks need no clips; the later tests use
 * a skinned unit and a soldier loaded from JSON sources, and read the outcome back from the
 * underlying player. Frames must pass before a turn or the end of a clip shows.
 */
#include "engine/animation/animator.h"
#include "presentation/animation/animator_2d.h"
#include "presentation/animation/animator_ex.h"
#include "script/env.h"
#include "skinning_fixture.h"

namespace Korvane::Testing {
namespace {

TEST(Animator2D, HeadingsFallIntoTheirEightBands) {
    const std::vector<std::pair<float, Direction>> cases = {
        {0, Direction::Up},          {45, Direction::RightUp}, {90, Direction::Right},
        {135, Direction::RightDown}, {180, Direction::Down},   {225, Direction::LeftDown},
        {270, Direction::Left},      {315, Direction::LeftUp}, {NAN, Direction::Invalid}};
    for (const auto& [yaw, direction] : cases)
        EXPECT_EQ(Animator2D::GetDirectionByAngleY(yaw), direction) << yaw;
    // The edges are open below and closed above: the last yaw whose angle reaches 0.393 is Down,
    // the next one LeftDown.
    const auto angle = [](float y) { return y * 0.017453292f + -3.1415927f; };
    // 202 degrees gives about 0.384, just under the edge, so the climb covers roughly half a
    // degree, one float at a time. Searching with the same float arithmetic finds the exact
    // neighbours of the edge, where a typed literal could round to either side.
    float yaw = 202;
    while (angle(std::nextafter(yaw, 400.0f)) <= 0.393f)
        yaw = std::nextafter(yaw, 400.0f);
    while (angle(yaw) > 0.393f)
        yaw = std::nextafter(yaw, 0.0f);
    EXPECT_EQ(Animator2D::GetDirectionByAngleY(yaw), Direction::Down);
    EXPECT_EQ(Animator2D::GetDirectionByAngleY(std::nextafter(yaw, 400.0f)), Direction::LeftDown);
}

TEST(AnimatorEx, VariantsAreDrawnByWeightEveryTimeOrOnce) {
    Engine::Player player{Engine::PlayerOptions{true}};
    Engine::Testing::DeclarePresentationTypes();
    auto* ex = Engine::SceneObject::Create("unit")->AddComponent<AnimatorEx>();
    ex->randomAnimList = {{"attack", {{"A", 1}, {"B", 3}}, 0, 0}, {"follow", {{"A2", 1}, {"B2", 1}}, 0, 0}};
    ex->Awake();
    // Before the component has started: a slot is made on demand.
    int b = 0;
    // Weights 1 and 3 give B a share of 3/4. Over 4000 draws the standard deviation of that share
    // is about 0.007, so a tolerance of 0.04 makes a failure by chance very unlikely.
    for (int i = 0; i < 4000; ++i)
        b += ex->GetAnimName("attack") == "B";
    EXPECT_NEAR(b / 4000.0, 0.75, 0.04);
    EXPECT_EQ(ex->GetAnimName("run"), "run") << "a name without a list plays as itself";

    ex->randomType = ERandomType::Once;
    ex->Start();
    // Which variant comes up is left to chance, so the checks below compare with this first answer
    // instead of a fixed name.
    const std::string first = ex->GetAnimName("attack");
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(ex->GetAnimName("attack"), first);
    // follow has weights of its own, 1 to 1, but they do not matter here: the position drawn for
    // attack, first or second, also decides for follow.
    EXPECT_EQ(ex->GetAnimName("follow"), first == "A" ? "A2" : "B2") << "lists of one slot pick the same variant";
}

using FrontEnds = Skinning;

TEST_F(FrontEnds, AnimatorExReachesTheGpuSkinningPlayer) {
    OssivarPlayerMono* unit = Unit();
    auto* ex = unit->GetSceneObject()->AddComponent<AnimatorEx>();
    // A single variant makes the draw certain: hit has to come out as attack.
    ex->randomAnimList = {{"hit", {{"attack", 1}}, 0, 0}};
    ex->Awake();
    EXPECT_TRUE(ex->HasAnim("walk"));
    EXPECT_FALSE(ex->HasAnim("hit")) << "variants are not consulted";
    ex->SetFloat("attackSpeed", 1.5f);
    EXPECT_EQ(unit->player->mSpeedMultiplier, 1.5f);
    ex->SetFloat("other", 3);
    EXPECT_EQ(unit->player->mSpeedMultiplier, 1.5f);
    ex->Play("hit");
    EXPECT_EQ(unit->player->PlayingClipName(), "attack");
    EXPECT_TRUE(ex->CheckCurAnim("hit"));
    EXPECT_TRUE(ex->IsPlaying("hit"));
    Frames(25);
    EXPECT_FALSE(ex->IsPlaying("hit")) << "at its end";

    // Without a playing clip both answer false.
    unit->player->playingClip = nullptr;
    EXPECT_FALSE(ex->IsPlaying("attack"));
    EXPECT_FALSE(ex->CheckCurAnim("attack"));
}

// Lasts one second and aims at a path the soldier does not have, so it moves nothing and just
// gives the states a length.
constexpr const char* kStep = R"({"wrapMode": "Once", "curves": [
    {"path": "nothing", "property": "PositionX", "keys": [[0, 0], [1, 0]]}]})";
// The number after the underscore goes with the heading: the test below expects _3 for Down and _1
// for Right.
constexpr const char* kTroop = R"({"layers": [{"default": "stand", "states": [
    {"name": "stand", "clip": "step"}, {"name": "run_1", "clip": "step"}, {"name": "run_3", "clip": "step"},
    {"name": "attack_3", "clip": "step"}]}]})";
// Animator2D sits on the root, which turns, while the Animator and AnimatorEx sit on the child
// that is drawn. The half turn about y makes the soldier start out facing Down.
constexpr const char* kSoldier = R"({"name": "soldier", "transform": {"rotation": [0, 180, 0]},
    "components": [{"type": "Korvane.Animator2D"}],
    "children": [{"name": "body", "transform": {"scale": [-1, 1, 1]}, "components": [
        {"type": "Engine.Animator", "settings": {"runtimeAnimatorController": {"asset": "troop", "type": "animcontroller"}}},
        {"type": "Korvane.AnimatorEx", "settings": {"randomType": 1, "randomAnimList": [
            {"name": "hit", "nameList": [{"name": "attack_3", "weight": 1}], "randomIndex": 0}]}}]}]})";

TEST_F(FrontEnds, EightDirectionSoldiersPlayTheStateOfTheirHeading) {
    auto units = Load({{"step", "animclip", ".anim", kStep},
                       {"troop", "animcontroller", ".controller", kTroop},
                       {"soldier2d", "template", ".prefab", kSoldier}},
                      "units");
    Engine::SceneObject* soldier = Engine::Instantiate(*units->LoadAsset<Engine::ObjectTemplate>("soldier2d"));
    auto* view = soldier->GetComponent<Animator2D>();
    Engine::SceneObject* body = soldier->GetTransform()->Find("body")->GetSceneObject();
    auto* animator = body->GetComponent<Engine::Animator>();
    const auto state = [&] { return animator->GetCurrentAnimatorStateInfo(0).name; };

    view->PlayAnimation("run");
    EXPECT_EQ(state(), "run_3") << "facing Down";
    view->PlayAnimation("fly");  // no such directed state: the run goes on
    EXPECT_EQ(view->CurAnimation(), "run");
    soldier->GetTransform()->SetRotation(Engine::Quaternion::Euler(0, 90, 0));
    Frames(1);
    EXPECT_EQ(state(), "run_1") << "turned Right in the next frame";
    // The root has turned to 90 degrees, yet the child's world rotation must come out as 45, 45,
    // 0: the child does not follow its parent's turn.
    const Engine::Vector3 view45 = body->GetTransform()->Rotation() * Engine::Vector3::forward;
    const Engine::Vector3 expected = Engine::Quaternion::Euler(45, 45, 0) * Engine::Vector3::forward;
    EXPECT_NEAR((view45 - expected).magnitude(), 0, 1e-4) << "held at the viewing rotation";

    auto* ex = body->GetComponent<AnimatorEx>();
    EXPECT_EQ(ex->randomType, ERandomType::Once);
    EXPECT_FALSE(ex->HasAnim("hit")) << "variants are not consulted";
    EXPECT_TRUE(ex->HasAnim("attack_3"));
    ex->Play("hit");
    EXPECT_EQ(state(), "attack_3");
    EXPECT_TRUE(ex->CheckCurAnim("hit"));
    EXPECT_TRUE(ex->IsPlaying("hit"));
    // The clip behind attack_3 has the wrap mode Once, so it comes to an end here instead of
    // starting over.
    Frames(40);
    EXPECT_FALSE(ex->IsPlaying("hit")) << "played to its end";

    auto env = Engine::Script::LuaEnv::Create();
    // The script asks for hit while attack_3 is already current and finished, and IsPlaying stays
    // false; the first Play above came from run_1 and read as playing at once. CurAnimation still
    // says run, because Animator2D keeps the name it was given itself, whatever AnimatorEx has
    // played since.
    const auto results = env->DoString(R"(
        local view = Engine.SceneObject.Find("soldier")
        local right = Korvane.Animator2D.GetDirectionByAngleY(90) == Korvane.Direction.Right
        local ex = view.transform:Find("body").gameObject:GetComponent(Korvane.AnimatorEx)
        ex:Play("hit")
        local hit = ex:CheckCurAnim("hit") and not ex:IsPlaying("hit") and not ex:HasAnim("hit")
        return tostring(right) .. "|" .. view:GetComponent(Korvane.Animator2D).CurAnimation .. "|" .. tostring(hit)
    )");
    ASSERT_EQ(results.size(), 1u);
    EXPECT_EQ(results[0].AsString(), "true|run|true");
    env->Dispose();

    // The template gives body an x scale of -1, so the 1 found afterwards has to come from the
    // component being disabled.
    view->SetEnabled(false);
    EXPECT_EQ(view->CurAnimation(), "invalid");
    EXPECT_EQ(body->GetTransform()->LocalScale().x, 1) << "mirroring undone";
}

}  // namespace
}  // namespace Korvane::Testing

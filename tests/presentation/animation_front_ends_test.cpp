#include "presentation/animation/animator_2d.h"
#include "presentation/animation/animator_ex.h"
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
    for (int i = 0; i < 4000; ++i)
        b += ex->GetAnimName("attack") == "B";
    EXPECT_NEAR(b / 4000.0, 0.75, 0.04);
    EXPECT_EQ(ex->GetAnimName("run"), "run") << "a name without a list plays as itself";

    ex->randomType = ERandomType::Once;
    ex->Start();
    const std::string first = ex->GetAnimName("attack");
    for (int i = 0; i < 50; ++i)
        EXPECT_EQ(ex->GetAnimName("attack"), first);
    EXPECT_EQ(ex->GetAnimName("follow"), first == "A" ? "A2" : "B2") << "lists of one slot pick the same variant";
}

using FrontEnds = Skinning;

TEST_F(FrontEnds, AnimatorExReachesTheGpuSkinningPlayer) {
    OssivarPlayerMono* unit = Unit();
    auto* ex = unit->GetSceneObject()->AddComponent<AnimatorEx>();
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

}  // namespace
}  // namespace Korvane::Testing

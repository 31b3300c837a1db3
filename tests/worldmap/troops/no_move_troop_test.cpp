/*
 * Exercises a stationary group of monsters through its cycle of Init, BeginAttack, EndAttack, Dead
 * and DeInit. Attacks are picked at random, so the tests check bounds over many frames instead of
 * exact times. They observe the group through animator state names and through _atkCDTimers, which
 * holds one cooldown per member and drops when that member attacks.
 */
#include <vector>

#include "engine/animation/animator.h"
#include "troop_fixture.h"
#include "worldmap/map_pool.h"
#include "worldmap/troops/no_move_troop.h"

namespace Korvane::Testing {
namespace {

using Engine::Vector3;

class Camps : public TroopContent {
protected:
    Camps() {
        wrapper = MapPool().Create(kCamp);
        camp = wrapper->GetRealGameObject()->GetComponent<NoMoveTroop>();
    }
    // Valid for members 0 to 2; the fixture's m3 has no Animator to ask.
    std::string State(int i) const {
        return camp->monsters[static_cast<size_t>(i)]
            ->GetComponent<Engine::Animator>()
            ->GetCurrentAnimatorStateInfo(0)
            .name;
    }
    double Now() const { return Engine::Time::time(); }
    std::shared_ptr<ObjWrapper> wrapper;
    NoMoveTroop* camp = nullptr;
};

TEST_F(Camps, MembersAttackOneAtATimeAtMostOnceASecondEach) {
    EXPECT_TRUE(log.Has({"monster上面没有<Animator>或者<Animator2D>  monster name==m3"}));
    camp->Init();
    EXPECT_EQ(State(0), "stand");
    camp->BeginAttack({0, 0, 10});
    // Member 1 stands at x = 1, so its direction to (0, 0, 10) is (-1, 0, 10).
    EXPECT_NEAR(Vector3::Dot(camp->monsters[1]->GetTransform()->Forward(), (Vector3(-1, 0, 10)).normalized()), 1, 1e-4)
        << "every member looks at the target";
    std::vector<std::vector<double>> attacks(4);
    std::vector<double> picks;
    std::vector<float> before = camp->_atkCDTimers;
    for (int frame = 0; frame < 30 * 12; ++frame) {
        Frame();
        for (size_t i = 0; i < 4; ++i) {
            // A timer grows between attacks, so a value below the last frame's marks an attack in
            // this frame.
            if (camp->_atkCDTimers[i] < before[i]) attacks[i].push_back(Now());
        }
        before = camp->_atkCDTimers;
    }
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_GE(attacks[i].size(), 3u) << i;
        for (size_t k = 1; k < attacks[i].size(); ++k) {
            EXPECT_GE(attacks[i][k] - attacks[i][k - 1], 1.0 - 1e-6) << "member " << i;
            picks.push_back(attacks[i][k]);
        }
    }
    // The missing animator is not the cause: "lonely" in the last test has none either, and its
    // timer still drops.
    EXPECT_TRUE(attacks[3].empty()) << "the last member is never drawn";
    // Times were gathered member by member, so they need sorting before neighbours can be compared
    // across the group.
    std::sort(picks.begin(), picks.end());
    for (size_t k = 1; k < picks.size(); ++k)
        EXPECT_GT(picks[k] - picks[k - 1], 0.2 - 1e-6) << "one attack pick every 0.2 s at most";
    EXPECT_EQ(State(0), "attack");
}

TEST_F(Camps, ASecondIdleComesTenToFifteenSecondsAfterTheAttackAndThenAgain) {
    camp->Init();
    camp->BeginAttack({0, 0, 10});
    Frames(10);
    camp->EndAttack();
    EXPECT_EQ(camp->_atkCDTimers, std::vector<float>(4, 0.0f));
    const double ended = Now();
    std::vector<double> idles;
    // Two waits of at most 15 seconds fit into 32 seconds with some to spare.
    for (int frame = 0; frame < 30 * 32 && idles.size() < 2; ++frame) {
        Frame();
        if (State(1) == "stand02") {
            idles.push_back(Now());
            // Back to the first idle, because "stand02" loops and would otherwise be counted again
            // on the next frame.
            camp->monsters[1]->GetComponent<Engine::Animator>()->Play(Engine::AnimatorHash("stand"), 0);
        }
    }
    ASSERT_EQ(idles.size(), 2u);
    EXPECT_GE(idles[0] - ended, 10 - 0.05);
    EXPECT_LE(idles[0] - ended, 15 + 0.05);
    EXPECT_GE(idles[1] - idles[0], 10 - 0.05);
    EXPECT_LE(idles[1] - idles[0], 15 + 0.05);

    camp->DeInit();
    EXPECT_EQ(camp->_lastPlayStand02Time.at(1), -1);
    EXPECT_NEAR(Vector3::Dot(camp->monsters[1]->GetTransform()->Forward(), Vector3::forward), 1, 1e-5)
        << "facing as it woke";
}

TEST_F(Camps, TheDeadDoNothingUntilRevived) {
    camp->BeginAttack({0, 0, 10});
    Frames(3);
    camp->Dead();
    EXPECT_EQ(State(2), "die");
    const std::vector<float> timers = camp->_atkCDTimers;
    // Two seconds is longer than the cooldown, so a running attack step would show in the timers.
    Frames(60);
    EXPECT_EQ(camp->_atkCDTimers, timers) << "no attack step while dead";
    EXPECT_EQ(State(0), "die");
    camp->Init();
    EXPECT_EQ(State(0), "stand");
    EXPECT_FALSE(camp->_isDead);
}

TEST_F(TroopContent, AGroupOfOneAlwaysDrawsItsMemberAndOneWithoutMembersIsLogged) {
    Engine::SceneObject* holder = Engine::SceneObject::Create("one");
    // The holder stays inactive until its members are set, because the component checks them on
    // waking.
    holder->SetActive(false);
    auto* one = holder->AddComponent<NoMoveTroop>();
    one->monsters = {Engine::SceneObject::Create("lonely")};
    holder->SetActive(true);
    one->BeginAttack({1, 0, 1});
    for (int i = 0; i < 3; ++i) {
        // Puts the cooldown at its full second. Seven frames last 0.233 s, longer than the 0.2 s
        // between picks, so one attack must fall in them; without it the timer would stay at 1 or
        // more.
        one->_atkCDTimers[0] = 1;
        Frames(7);
        EXPECT_LT(one->_atkCDTimers[0], 0.5f) << "attacked in volley " << i;
    }
    EXPECT_TRUE(log.Has({"monster name==lonely"}));

    auto* none = Engine::SceneObject::Create("empty")->AddComponent<NoMoveTroop>();
    EXPECT_TRUE(log.Has({"请挂载monster"}));
    none->BeginAttack({0, 0, 0});
    none->Dead();
    Frames(2);
    // With no members, neither call changes the group's state.
    EXPECT_FALSE(none->_beginAttack);
    EXPECT_FALSE(none->_isDead);
}

}  // namespace
}  // namespace Korvane::Testing

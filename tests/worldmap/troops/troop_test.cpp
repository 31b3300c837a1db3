/*
 * Drives world-map troops frame by frame and checks where their roots, followers, models and
 * effects end up. A test supplies the content, makes a troop from hero and soldier entries, hands
 * it a leg or an attack, and then runs frames, thirty of which make one second. Models load
 * asynchronously, so tests that inspect a model's parts run frames until it has arrived. Models
 * and effects return to pools, and several tests follow one object through release, reuse or
 * destruction.
 */
#include <cmath>
#include <set>

#include "engine/animation/animator.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "presentation/animation/animator_2d.h"
#include "troop_fixture.h"

namespace Korvane::Testing {
namespace {

using Engine::Quaternion;
using Engine::Vector3;

// Distances and headings divide by a leg's duration or length, either of which may be zero, so a
// NaN or an infinity in any component has to fail the check.
bool Finite(const Vector3& v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }
bool Finite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

TEST_F(TroopContent, ALegPlacesTheRootOnTheServersTimetable) {
    Supply();
    auto troop = MakeTroop({}, {Entry(2, 1)});
    struct Case {
        float bx, bz, ex, ez;
        int64_t begin, end, now;
        bool moving;
        float along;  // world units from the start
        float speed;
    };
    // The rows run in order on one troop, and the order matters for speed. The first leg covers
    // 100 units in 50 s, hence 2 units a second and 20 units after 10 s. The next two are already
    // over and still expect 2, the first row's value, although 30 units in 10 s would make 3. Only
    // the leg without length sets the speed to 0.
    const Case cases[] = {
        {0, 0, 100, 0, 1000, 1050, 1010, true, 20, 2},  // received 10 s after its start
        {0, 0, 0, 30, 1000, 1010, 1010, false, 30, 2},  // over: at the destination at once
        {5, 5, 8, 9, 1000, 1000, 990, false, 5, 2},     // no duration: walked already
        {7, 7, 7, 7, 1000, 1010, 1000, true, 0, 0},     // no length: stays, without a heading
    };
    for (const Case& c : cases) {
        // The fifth argument is the height of the whole leg; the last three are its start, its end
        // and the current time, all in seconds.
        troop->BeginMove(c.bx, c.bz, c.ex, c.ez, 0.5f, c.begin, c.end, c.now);
        const Vector3 at = troop->GetRootTransform()->Position();
        EXPECT_EQ(troop->IsMoving(), c.moving) << c.ex;
        EXPECT_NEAR(troop->GetMoveDis(), c.along, 1e-3) << c.ex;
        EXPECT_NEAR(Vector3::Distance(at, troop->GetBeginPos()), c.along, 1e-3) << c.ex;
        EXPECT_EQ(at.y, 0.5f);
        EXPECT_NEAR(troop->Detail()->GetSpeed(), c.speed, 1e-4) << c.ex;
        EXPECT_TRUE(Finite(at) && Finite(troop->GetRootTransform()->Rotation())) << c.ex;
        // The root is placed inside BeginMove, while the soldier's model follows in the frame
        // update, so it needs a frame before it can be checked.
        Frame();
        const auto& soldier = troop->Detail()->Soldiers()[0];
        EXPECT_TRUE(Finite(soldier->ModelTransform()->Position()) && Finite(soldier->ModelTransform()->Rotation()));
    }
    // The same leg handed over every frame goes on; a changed end time restarts it.
    troop->BeginMove(0, 0, 30, 0, 0, 2000, 2030, 2000);
    // The leg runs at 30 units in 30 s, so thirty frames bring the root to 1. Had the repeated
    // call restarted it, the distance would be back at 0.
    Frames(30);
    troop->BeginMove(0, 0, 30, 0, 0, 2000, 2030, 2000);
    EXPECT_NEAR(troop->GetMoveDis(), 1, 0.05);
    troop->BeginMove(0, 0, 30, 0, 0, 2000, 2060, 2000);
    EXPECT_NEAR(troop->GetMoveDis(), 0, 1e-4);
    // Sixty seconds of frames, the full length of the restarted leg.
    Frames(30 * 60);
    EXPECT_FALSE(troop->IsMoving()) << "the leg ends by itself";
    EXPECT_EQ(troop->GetRootTransform()->Position(), Vector3(30, 0, 0));
}

TEST_F(TroopContent, FollowersRunFiveTimesTheRootsSpeedAndWalkToTheirSlotsAtRest) {
    Supply();
    auto troop = MakeTroop({}, {Entry(2, 1)});
    // The end time equals the current time, so the troop rests at (0, 10) and its soldier starts
    // from a known place.
    troop->BeginMove(0, 0, 0, 10, 0, 0, 10, 10);
    Frame();  // placed on its slot at once
    Engine::Transform* model = troop->Detail()->Soldiers()[0]->ModelTransform();
    // Measures how far the model travels in one frame. The far-off slots below keep arrival from
    // cutting the step short.
    const auto stepOf = [&] {
        const Vector3 before = model->Position();
        Frame();
        return Vector3::Distance(before, model->Position());
    };
    troop->BeginMove(100, 0, 200, 0, 0, 1000, 1050, 1010);  // 2 units a second, far from the model
    EXPECT_NEAR(stepOf(), 10.0f / 30, 1e-3) << "max(5 x 2, 3)";
    // A tenth of a unit in 50 s is 0.002 units a second; five times that is 0.01, so the floor of
    // 3 applies.
    troop->BeginMove(100, 0, 100.1f, 0, 0, 1000, 1050, 1010);
    EXPECT_NEAR(stepOf(), 3.0f / 30, 1e-3) << "at least 3 units a second";
    troop->BeginMove(0, 0, 0, 50, 0, 1000, 1010, 1010);
    EXPECT_NEAR(stepOf(), 5.5f / 30, 1e-3) << "a troop at rest";
    // The soldier's slot lies one unit right of the root and one behind it. With the root at (0,
    // 50) facing +z this is (1, 0, 49).
    const Vector3 slot =
        Vector3(0, 0, 50) + troop->GetRootTransform()->Right() * 1 + troop->GetRootTransform()->Forward() * -1;
    // One step at rest is 5.5 / 30, about 0.18 units. The model stops once it is nearer than that,
    // so it need not land exactly on the slot.
    EXPECT_TRUE(FramesUntil([&] { return Vector3::Distance(model->Position(), slot) < 5.5f / 30; }, 30 * 60));
    const Vector3 stop = model->Position();
    Frames(3);
    EXPECT_EQ(model->Position(), stop) << "within a step of its slot it stands still";
}

TEST_F(TroopContent, ATurnOfMoreThanATwoThirdsHalfCircleMirrorsTheSlots) {
    Supply();
    auto troop = MakeTroop({Entry(2, 1)}, {});
    Engine::Transform* root = troop->GetRootTransform();
    Engine::Transform* hero = troop->Detail()->Heroes()[0]->ModelTransform();
    // A leg so fast that the hero always stands on its slot (1, 0, 1).
    const auto headTo = [&](float yaw) {
        const Vector3 from = root->Position();
        const Vector3 dir = Quaternion::Euler(0, yaw, 0) * Vector3::forward;
        troop->BeginMove(from.x, from.z, from.x + dir.x * 1000, from.z + dir.z * 1000, 0, 0, 100, 0);
        Frame();
        const Vector3 offset = hero->Position() - root->Position();
        return Vector3::Dot(offset, root->Right());
    };
    // Each turn is measured from the previous heading, so these calls depend on their order. The
    // limit is 120 degrees: 0 to 150 flips the sign, 150 to 240 turns by 90 and keeps it, and 240
    // to 10 turns by 130 through north and flips it back.
    EXPECT_NEAR(headTo(0), 1, 1e-3);
    EXPECT_NEAR(headTo(150), -1, 1e-3) << "150 degrees: mirrored";
    EXPECT_NEAR(headTo(240), -1, 1e-3) << "90 degrees: not";
    EXPECT_NEAR(headTo(10), 1, 1e-3) << "130 degrees: back";
    // Mirroring changes only the sideways offset; the hero is still one unit ahead.
    EXPECT_NEAR(Vector3::Dot(hero->Position() - root->Position(), root->Forward()), 1, 1e-3);
}

TEST_F(TroopContent, AFollowerAttacksOnceASecondAndAVolleyLeavesTheLastSoldierOut) {
    Supply();
    auto troop = MakeTroop({}, {Entry(2, 7)});
    ASSERT_TRUE(FramesUntil([&] { return Loaded(troop); }));
    const auto& soldiers = troop->Detail()->Soldiers();
    TroopFollow& first = *soldiers[0];
    // The timer counts up and an attack needs a full second. One frame adds 1/30 s, which takes
    // 0.99 past 1.
    first._atkCDTimer = 0.99f;
    EXPECT_FALSE(first.CanAttack());
    first.Attack();
    EXPECT_EQ(first._animator2D->CurAnimation(), "move") << "still cooling down";
    Frame();
    EXPECT_TRUE(first.CanAttack());
    first.Attack();
    EXPECT_EQ(first._animator2D->CurAnimation(), "attack");
    // A successful attack sets the timer back to 0, which the volley loop below uses to tell who
    // attacked.
    EXPECT_FALSE(first.CanAttack());

    std::set<size_t> attacked;
    // The draws are random, so the volley is repeated until five draws in each of sixty rounds
    // have practically surely reached every soldier that can be drawn.
    for (int volley = 0; volley < 60; ++volley) {
        for (const auto& s : soldiers)
            s->_atkCDTimer = 1;
        // The seven frames add about 0.23 s, which takes this timer to 0.73, still short of 1.
        soldiers[3]->_atkCDTimer = 0.5f;  // cooling down: it does nothing
        Frames(7);                        // past the 0.2 s between volleys
        troop->Detail()->UpdateSoldierAttack();
        troop->Detail()->UpdateSoldierAttack();  // too soon: nothing
        int count = 0;
        for (size_t i = 0; i < soldiers.size(); ++i) {
            if (soldiers[i]->_atkCDTimer == 0) {
                attacked.insert(i);
                ++count;
            }
        }
        EXPECT_LE(count, 5) << "five draws a volley, repeats allowed";
    }
    EXPECT_EQ(attacked, (std::set<size_t>{0, 1, 2, 4, 5})) << "the seventh never, the cooling one not";

    auto alone = MakeTroop({}, {Entry(2, 1)}, "t2");
    alone->Detail()->Soldiers()[0]->_atkCDTimer = 1;
    Frames(7);
    alone->Detail()->UpdateSoldierAttack();
    EXPECT_EQ(alone->Detail()->Soldiers()[0]->_atkCDTimer, 0) << "a list of one gives that soldier";
}

TEST_F(TroopContent, AModelThatArrivesAfterItsTroopWasReleasedIsParkedUntouched) {
    Supply();
    auto troop = MakeTroop({}, {Entry(2, 1)});
    // The follower and its wrapper are fetched before the release, because the troop is not asked
    // for them afterwards.
    auto follower = troop->Detail()->Soldiers()[0];
    auto wrapper = follower->_followObjWrapper;
    ASSERT_FALSE(wrapper->GetRealGameObject()) << "models load asynchronously";
    Mgr().ReleaseTroop(troop);
    ASSERT_TRUE(FramesUntil([&] { return wrapper->GetRealGameObject() != nullptr; }));
    Frames(2);
    EXPECT_FALSE(wrapper->GetRoot()->ActiveInHierarchy());
    EXPECT_FALSE(follower->_animator2D) << "nobody was waiting for it";
    // The streamed text is evaluated only when the expectation fails, so front() is never called
    // on an empty list.
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();

    auto again = MakeTroop({}, {Entry(2, 1)}, "t2");
    EXPECT_EQ(again->Detail()->Soldiers()[0]->_followObjWrapper, wrapper) << "the parked model is used again";
    // No frame has run since MakeTroop: the reused model is already loaded, so the follower gets
    // its animator at once.
    EXPECT_TRUE(again->Detail()->Soldiers()[0]->_animator2D);
}

TEST_F(TroopContent, ModelsWithoutTheirPartsAreLoggedAndLeftStill) {
    Supply();
    Mgr().SetEffectInfoByCfgID(99, nullptr);  // a kind the scripts know nothing of
    auto troop = MakeTroop({Entry(3, 1, 7)}, {Entry(1, 1, 99)});
    ASSERT_TRUE(FramesUntil([&] { return Loaded(troop); }));
    EXPECT_TRUE(log.Has({"出问题了，path==Map/Unit/Mute的大地图模型没有animator"}));
    EXPECT_FALSE(troop->Detail()->Soldiers()[0]->_attackRoot) << "effect kind 99 is not supplied";
    troop->BeginAttack();
    // Forty frames are 1.33 s, longer than the one-second cooldown, so an attack has come due and
    // still no effect may be in use.
    Frames(40);
    EXPECT_TRUE(troop->Detail()->IsInAttack());
    EXPECT_EQ(EffectMgr::Instance()->_usingEffectObjects.size(), 0u);
}

TEST_F(TroopContent, AnAttackEffectOutlivesTheModelItFollowsAndGoesBackToItsPool) {
    Supply(true, 0.5f);
    auto troop = MakeTroop({Entry(1, 1, 7)}, {});
    // A leg that is already over keeps the root at rest, so the effect's position can be compared
    // without the troop moving under it.
    troop->BeginMove(0, 0, 0, 10, 0, 0, 10, 10);
    ASSERT_TRUE(FramesUntil([&] { return Loaded(troop); }));
    TroopFollow& knight = *troop->Detail()->Heroes()[0];
    ASSERT_TRUE(knight._attackRoot);
    troop->BeginAttack();
    EffectMgr& effects = *EffectMgr::Instance();
    ASSERT_TRUE(FramesUntil([&] { return effects._usingEffectObjects.contains(kSlash); }, 60));
    auto effect = effects._usingEffectObjects.at(kSlash).Item(0);
    EXPECT_EQ(effect->transform->Position(), knight._attackRoot->GetTransform()->Position());
    EXPECT_EQ(knight._animator->GetCurrentAnimatorStateInfo(0).name, "attack");
    const Vector3 last = effect->transform->Position();
    // Only the model goes; the troop and its follower live on, which keeps the `knight` reference
    // valid. The effect has to cope with losing its parent while it plays.
    Engine::DestroyImmediate(knight.Model());
    Frames(2);
    EXPECT_EQ(effect->transform->Position(), last) << "it stays where its parent was";
    ASSERT_TRUE(FramesUntil([&] { return effects._poolEffectObjects.contains(kSlash); }, 60));
    // Releasing a troop whose model was destroyed must not log an error either.
    Mgr().ReleaseTroop(troop);
    Frames(2);
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST_F(TroopContent, ARestartInMidBattleLeavesEverythingWorking) {
    Supply(false, 5);
    for (int i = 0; i < 3; ++i) {
        auto troop = MakeTroop({Entry(1, 2, 7)}, {Entry(2, 4)}, "t" + std::to_string(i));
        troop->BeginMove(0, 0, 50, 50, 0, 0, 100, 10);
        troop->BeginAttack();
    }
    // Waits until an effect is playing, so that the shutdown meets live effects as well as moving
    // troops.
    ASSERT_TRUE(FramesUntil([&] { return EffectMgr::Instance()->_usingEffectObjects.contains(kSlash); }, 300));
    MakeTroop({Entry(1, 1, 7)}, {Entry(2, 4)}, "late")->BeginAttack();  // made in the restart's frame
    // The restart's order: the scripts close the map, then the pools go.
    Mgr().DeInit();
    EffectMgr::Instance()->DeInit();
    ObjWrapperMgr::Instance()->DeInit();
    // Runs frames while the managers are shut down, so that a load still under way for the late
    // troop can finish with nobody to receive it.
    Frames(5);
    Mgr().Init();
    // The formation and the supplied content are set again before the next troop is made.
    Mgr().InitFormation(1, kFormation);
    Supply();
    auto troop = MakeTroop({Entry(1, 1, 7)}, {Entry(2, 2)});
    troop->BeginMove(0, 0, 30, 0, 0, 0, 30, 0);
    ASSERT_TRUE(FramesUntil([&] { return Loaded(troop); }));
    Frames(30);
    EXPECT_TRUE(troop->IsMoving());
    // The leg runs at one unit a second, so thirty frames give 1. Frames spent loading count too;
    // the tolerance of 0.1 has room for three.
    EXPECT_NEAR(troop->GetMoveDis(), 1, 0.1);
    troop->BeginAttack();
    EXPECT_TRUE(FramesUntil([&] { return EffectMgr::Instance()->_usingEffectObjects.contains(kSlash); }, 60));
    EXPECT_TRUE(log.errors.empty()) << log.errors.front();
}

TEST_F(TroopContent, ARayPickFindsATroopByItsTag) {
    Supply();
    auto troop = MakeTroop({}, {}, "march-42");
    troop->BeginMove(0, 0, 4, 6, 0, 0, 10, 10);
    auto other = MakeTroop({}, {}, "march-43");
    other->BeginMove(0, 0, -4, -6, 0, 0, 10, 10);
    Engine::Camera* camera = CameraAbove(4, 6, 3);
    Frame();
    // Turns a world point into a screen point and then a ray, and reads the tag from the hit
    // collider's parents. An empty string means nothing was hit and "?" a collider without a tag,
    // so the two misses can be told apart.
    const auto pick = [&](const Vector3& world) -> std::string {
        Engine::RaycastHit hit;
        if (!Engine::Physics::Raycast(camera->ScreenPointToRay(camera->WorldToScreenPoint(world)), hit)) return "";
        auto* tag = hit.GetCollider()->GetSceneObject()->GetComponentInParent<MapTroopInfo>();
        return tag ? tag->ID() : "?";
    };
    // Half a unit off the root's centre, which shows that the collider has an extent.
    EXPECT_EQ(pick({4.5f, 0, 6.5f}), "march-42");
    EXPECT_EQ(pick({-4, 0, -6}), "march-43");
    EXPECT_EQ(pick({0, 0, 0}), "");
    Mgr().ReleaseTroop(troop);
    Frame();
    EXPECT_EQ(pick({4, 0, 6}), "") << "a parked root is hidden";
}

TEST_F(TroopContent, SoldiersStandInTheirRowAndMirrorAfterAnAboutTurn) {
    Supply();
    auto troop = MakeTroop({}, {Entry(1, 3)});
    troop->BeginMove(0, 0, 0, 10, 0, 0, 10, 10);  // at rest at (0, 10) facing +z: row 0 at z 9
    CameraAbove(0, 10, 2);                        // 12 pixels a unit around (0, 10)
    ASSERT_TRUE(FramesUntil([&] { return Loaded(troop); }));
    Frame();
    // Maps world to pixels around the view's centre: (1, 9) lies 12 pixels to the right and 12
    // below. The limits accept the red of a body and reject the other colours.
    const auto red = [&](float x, float z) {
        const Engine::Color32 c =
            Pixel(static_cast<int32_t>(kWidth / 2 + x * 12), static_cast<int32_t>(kHeight / 2 + (z - 10) * 12));
        return c.r > 200 && c.g < 50;
    };
    EXPECT_TRUE(red(1, 9) && red(2, 9) && !red(1.5f, 9) && !red(-1, 9) && !red(1, 11)) << "knights on x 1, 2, 3";
    // About turn: the root faces -z and the sideways offsets change sign, so the row comes to
    // stand ahead of it on the same side, +x.
    troop->BeginMove(0, 10, 0, 9.99f, 0, 0, 10, 10);
    Frames(30 * 2);
    EXPECT_TRUE(red(1, 11) && red(2, 11) && !red(-1, 11) && !red(-2, 11) && !red(1, 9));
}

}  // namespace
}  // namespace Korvane::Testing

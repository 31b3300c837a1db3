#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/error.h"
#include "input/touch_history.h"
#include "input_fixture.h"

namespace Korvane::Testing {
namespace {

using Engine::EnumName;
using Engine::Vector2;

class Touches : public InputRoad {
protected:
    const TouchList& Logical() { return *TouchManager::GetTouches(); }
    /// "finger:state:alive" of every logical touch.
    std::string Describe() {
        std::string out;
        for (const auto& t : Logical())
            out += std::to_string(t->fingerId()) + ":" + EnumName(t->state()) + ":" + (t->alive() ? "1" : "0") + " ";
        return out;
    }
};

TEST_F(Touches, ALogicalTouchLivesFromItsFingerDownToTheFrameAfterItsRelease) {
    Down(4, 100, 50);
    EXPECT_EQ(Describe(), "4:BeginTouch:1 ");
    EXPECT_EQ(Logical()[0]->position(), Vector2(100, 50));
    EXPECT_EQ(Logical()[0]->touchPosition(), Vector2(100, 50));
    Move(4, 110, 50);
    Move(4, 111, 51);
    player.Frame();  // held within 2 pixels of the point before: no step
    EXPECT_EQ(Describe(), "4:Touching:1 ");
    EXPECT_FALSE(Logical()[0]->isMoved());
    EXPECT_EQ(Logical()[0]->history()->GetDelta({}), Vector2());
    Move(4, 120, 55);
    EXPECT_TRUE(Logical()[0]->isMoved());
    EXPECT_EQ(Logical()[0]->lastPosition(), Vector2(111, 51));
    EXPECT_EQ(Logical()[0]->position(), Vector2(120, 55));
    EXPECT_EQ(Logical()[0]->touchPosition(), Vector2(100, 50));
    Down(5, 300, 200);
    EXPECT_EQ(Describe(), "4:Touching:1 5:BeginTouch:1 ");
    Up(4, 120, 55);
    EXPECT_EQ(Describe(), "4:Release:0 5:Touching:1 ");
    player.Frame();
    EXPECT_EQ(Describe(), "5:Touching:1 ");
    EXPECT_EQ(TouchManager::touchCount(), 1);
    EXPECT_EQ(TouchManager::GetTouch(0)->fingerId(), 5);
    EXPECT_THROW(TouchManager::GetTouch(1), Engine::OutOfRangeError);
}

TEST_F(Touches, PointDownHooksSeeOnlyALoneFingerInItsFirstFrame) {
    std::vector<std::string> seen;
    InputMgr::RegisterPointDownCallFuncs("a", InputMgr::PointDownFunc::From([&](DeviceTouch t) {
                                             seen.push_back("a" + std::to_string(t.fingerId));
                                             return true;  // results are ignored: "b" still runs
                                         }));
    InputMgr::RegisterPointDownCallFuncs("b", InputMgr::PointDownFunc::From([&](DeviceTouch t) {
                                             seen.push_back("b" + std::to_string(t.fingerId));
                                             return false;
                                         }));
    Down(1, 10, 10);
    Move(1, 20, 20);
    Up(1, 20, 20);
    Finger(Kind::FingerDown, 2, 10, 10);
    Finger(Kind::FingerDown, 3, 50, 10);
    player.Frame();  // two fingers at once: neither is alone
    EXPECT_EQ(seen, (std::vector<std::string>{"a1", "b1"}));
    EXPECT_EQ(Describe(), "2:BeginTouch:1 3:BeginTouch:1 ");
}

TEST_F(Touches, MultiPointHooksRunEveryFrameAndTheFirstTrueEndsTheWalk) {
    std::vector<std::string> seen;
    bool claim = false;
    const auto hook = [&](const std::string& name) {
        return InputMgr::MulPointTouchFunc::From([&, name](const std::vector<DeviceTouch>& touches) {
            seen.push_back(name + std::to_string(touches.size()));
            return claim;
        });
    };
    InputMgr::RegisterMulPointTouchCallFunc("script", hook("script"));
    player.Frame();
    EXPECT_EQ(seen, std::vector<std::string>{"script0"});  // also with no touches

    // Once the touch manager's hook is registered again it stands after the script's, which can
    // then keep the logical touches from changing.
    TouchManager::UnRegisterTouch();
    TouchManager::RegisterTouch();
    claim = true;
    Down(1, 10, 10);
    EXPECT_TRUE(Logical().empty());
    claim = false;
    Move(1, 40, 10);  // a finger the touch manager never saw begin is ignored
    EXPECT_TRUE(Logical().empty());

    // Registering under a present key replaces the function in place.
    seen.clear();
    InputMgr::RegisterMulPointTouchCallFunc("script", hook("again"));
    player.Frame();
    EXPECT_EQ(seen, std::vector<std::string>{"again1"});
    InputMgr::UnRegisterMulPointTouchCallFunc("script");
    InputMgr::UnRegisterMulPointTouchCallFunc("absent");
    player.Frame();
    EXPECT_EQ(seen.size(), 1u);
}

TEST_F(Touches, HooksMayChangeTheTableWhileItIsWalked) {
    std::vector<std::string> seen;
    const auto record = [&](std::string name) {
        return InputMgr::MulPointTouchFunc::From([&seen, name](const std::vector<DeviceTouch>&) {
            seen.push_back(name);
            return false;
        });
    };
    InputMgr::RegisterMulPointTouchCallFunc("first", InputMgr::MulPointTouchFunc::From([&](const auto&) {
                                                seen.push_back("first");
                                                InputMgr::UnRegisterMulPointTouchCallFunc("first");
                                                InputMgr::UnRegisterMulPointTouchCallFunc("second");
                                                InputMgr::RegisterMulPointTouchCallFunc("late", record("late"));
                                                return false;
                                            }));
    InputMgr::RegisterMulPointTouchCallFunc("second", record("second"));
    InputMgr::RegisterMulPointTouchCallFunc("third", record("third"));
    player.Frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "third"}));
    seen.clear();
    player.Frame();
    EXPECT_EQ(seen, (std::vector<std::string>{"third", "late"}));
}

TEST_F(Touches, ClearedTouchesIgnoreAHeldFingerUntilItComesDownAgain) {
    Down(1, 10, 10);
    TouchManager::ClearTouches();
    Move(1, 40, 10);
    Up(1, 40, 10);
    EXPECT_TRUE(Logical().empty());
    Down(1, 10, 10);
    EXPECT_EQ(Describe(), "1:BeginTouch:1 ");
}

TEST_F(Touches, TheTouchListIsNoneOutsideTheManagersLife) {
    TouchManager::DeInit();
    EXPECT_EQ(TouchManager::GetTouches(), nullptr);
    EXPECT_NO_THROW(GestureMgr::Update(nullptr));
    // The implementation stays, and a second Init builds one whose hook replaces the old one.
    EXPECT_EQ(TouchManager::touchCount(), 0);
    TouchManager::Init();
    Down(1, 10, 10);
    EXPECT_EQ(TouchManager::touchCount(), 1);

    // After the input manager ends, nothing is copied and no hook runs until the touch manager
    // registers again.
    InputMgr::DeInit();
    EXPECT_FALSE(InputMgr::EnableZoom);
    InputMgr::Init();
    EXPECT_TRUE(InputMgr::EnableZoom);
    Move(1, 40, 10);
    EXPECT_EQ(Logical()[0]->state(), MapTouchState::BeginTouch);
    TouchManager::RegisterTouch();
    Move(1, 50, 10);
    EXPECT_EQ(Logical()[0]->state(), MapTouchState::Touching);
}

TEST(TouchHistoryTest, AcceptsOnlyStepsBeyondItsMinimumFromThePointBefore) {
    struct Case {
        std::vector<Vector2> points;
        Vector2 previous, current, start;
        bool lastAccepted;
    };
    const std::vector<Case> cases = {
        {{{10, 10}}, {10, 10}, {10, 10}, {10, 10}, true},
        {{{10, 10}, {13, 10}}, {10, 10}, {13, 10}, {10, 10}, true},
        // Exactly the minimum is too small, and leaves no movement.
        {{{10, 10}, {12, 10}}, {12, 10}, {12, 10}, {10, 10}, false},
        // Measured from the point before the latest: 10 -> 13 -> 14 is a step of 4 from 10.
        {{{10, 10}, {13, 10}, {14, 10}}, {13, 10}, {14, 10}, {10, 10}, true},
        // A touch on the corner pixel keeps re-taking its start until it leaves it.
        {{{0, 0}, {0, 0}, {5, 5}}, {5, 5}, {5, 5}, {5, 5}, true},
    };
    for (const Case& c : cases) {
        TouchHistory history(2);
        bool accepted = false;
        for (const Vector2& p : c.points)
            accepted = history.AddPoint(p);
        SCOPED_TRACE(c.points.back().ToString());
        EXPECT_EQ(history.previous(), c.previous);
        EXPECT_EQ(history.current(), c.current);
        EXPECT_EQ(history.startPosition(), c.start);
        EXPECT_EQ(accepted, c.lastAccepted);
    }
    TouchHistory history(2);
    history.AddPoint({10, 10});
    history.AddPoint({13, 14});
    EXPECT_EQ(history.GetDelta({}), Vector2(3, 4));
    EXPECT_EQ(history.GetDelta({0, 5}), Vector2(0, 4));  // projected on the direction
    history.Clear();
    EXPECT_EQ(history.startPosition(), Vector2());
}

TEST_F(Touches, TheMouseSimulatorMakesTouchesFromMouseEvents) {
    auto simulator = TouchManagerEditorSimulater::Create();
    auto& wheelHooks = InputMgr::MouseWheelCallFuncs();
    EXPECT_TRUE(wheelHooks.Contains(TouchManagerEditorSimulater::kHookName));
    const auto event = [&](float x, float y, float wheel, int32_t finger, int32_t state) {
        wheelHooks.Walk([](bool) { return false; }, Engine::Vector3(x, y, 0), Vector2(0, wheel), finger, state);
    };
    event(10, 10, 0, 0, 1);
    ASSERT_EQ(simulator->touchCount(), 1);
    EXPECT_EQ(simulator->GetTouch(0)->state(), MapTouchState::BeginTouch);
    event(40, 10, 0, 0, 2);
    EXPECT_EQ(simulator->GetTouch(0)->state(), MapTouchState::Touching);
    EXPECT_EQ(simulator->GetTouch(0)->position(), Vector2(40, 10));
    event(40, 10, 0, 0, 3);
    EXPECT_EQ(simulator->GetTouch(0)->state(), MapTouchState::Release);
    event(60, 60, 0, 0, 1);  // the released touch is reset first and comes down afresh
    ASSERT_EQ(simulator->touchCount(), 1);
    EXPECT_EQ(simulator->GetTouch(0)->fingerId(), 0);
    EXPECT_EQ(simulator->GetTouch(0)->touchPosition(), Vector2(60, 60));
    event(70, 70, 2, TouchManagerEditorSimulater::kWheelFinger, 0);
    ASSERT_EQ(simulator->touchCount(), 2);
    EXPECT_EQ(simulator->GetTouch(1)->scrollDelta(), Vector2(0, 2));
    event(60, 60, 0, 0, 2);  // the scroll touch was pending and goes
    EXPECT_EQ(simulator->touchCount(), 1);
    simulator->UnRegisterTouch();
    EXPECT_FALSE(wheelHooks.Contains(TouchManagerEditorSimulater::kHookName));
}

}  // namespace
}  // namespace Korvane::Testing

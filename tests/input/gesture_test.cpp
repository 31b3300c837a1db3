#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/device/device.h"
#include "engine/ui/controls/canvas.h"
#include "engine/ui/controls/event_system.h"
#include "engine/ui/controls/image.h"
#include "engine/ui/controls/rect_transform.h"
#include "engine/ui/graph.h"
#include "engine/ui/root.h"
#include "input_fixture.h"

namespace Korvane::Testing {
namespace {

using Engine::EnumName;
using Engine::Vector2;

class Gestures : public InputRoad {
protected:
    /// Records "<type> <state>" and, for a drag, its drag state; for a tap, its position.
    GestureMgr::Listener Recorder(std::vector<std::string>& seen) {
        return GestureMgr::Listener::From([&seen](const std::shared_ptr<Gesture>& g) {
            std::string line = EnumName(g->Type()) + " " + EnumName(g->State);
            if (auto* drag = dynamic_cast<DragGesture*>(g.get())) line += " " + EnumName(drag->CurDragState());
            if (auto* tap = dynamic_cast<OneFingerTapGesture*>(g.get())) line += " " + tap->Position().ToString();
            seen.push_back(line);
        });
    }
    void Tap(float x, float y) {
        Down(0, x, y);
        Up(0, x, y);
    }
    /// A UI box over the screen's left half, in stage pixels from the top left.
    void UIBox() {
        auto box = std::make_shared<Engine::UI::Graph>();
        box->SetXY(0, 0);
        box->SetSize(kWidth / 2.0f, kHeight);
        box->DrawRect(0, Engine::Color(0, 0, 0, 0), Engine::Color(1, 1, 1, 1));
        Engine::UI::Root::Instance()->AddChild(box);
    }
};

TEST_F(Gestures, ADragIsDispatchedFromItsBeginningToItsEnding) {
    std::vector<std::string> seen;
    GestureMgr::RegisterListener(GestureType::Drag, Recorder(seen));
    Down(0, 200, 150);
    Move(0, 220, 150);  // 400 squared pixels: not a drag yet
    Move(0, 230, 150);
    Move(0, 260, 150);
    Up(0, 260, 150);
    Frames(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"Drag Starting DragBegin", "Drag Running Dragging",
                                              "Drag Running DragEnd", "Drag Ending None"}));
    const auto& drag = static_cast<const DragGesture&>(*GestureMgr::Gestures()[2]);
    EXPECT_EQ(drag.DragBeginPosition(), Vector2(200, 150));
    EXPECT_EQ(drag.CurrentPosition(), Vector2(260, 150));
    EXPECT_NEAR(drag.DraggingTime(), 2 / 30.0f, 1e-4f);  // from the frame it began to the release

    // A second finger ends a running drag quietly; while two are down and none runs, it cancels.
    seen.clear();
    Swipe({200, 150}, {260, 150}, 3, false);
    Down(1, 100, 100);
    Move(0, 280, 150);
    player.Frame();
    EXPECT_EQ(seen.back(), "Drag Starting DragCancel");
    EXPECT_EQ(seen[seen.size() - 2], "Drag Ending None");
}

TEST_F(Gestures, ATapFiresOnReleaseWhenOneFingerStayedNearItsDownPoint) {
    struct Case {
        const char* name;
        std::vector<Vector2> path;  // down, moves, up at the last
        bool second;                // a second finger comes down in between
        bool taps;
    };
    const std::vector<Case> cases = {
        {"still", {{100, 100}}, false, true},
        {"within range", {{100, 100}, {120, 110}}, false, true},  // 500 squared pixels
        {"strayed and came back", {{100, 100}, {130, 100}, {100, 100}}, false, false},
        {"two fingers", {{100, 100}, {101, 100}}, true, false},
    };
    std::vector<std::string> seen;
    GestureMgr::RegisterListener(GestureType::OneFingerTap, Recorder(seen));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        seen.clear();
        Down(0, c.path[0].x, c.path[0].y);
        for (size_t i = 1; i < c.path.size(); ++i)
            Move(0, c.path[i].x, c.path[i].y);
        if (c.second) {
            Down(1, 300, 100);
            Up(1, 300, 100);
            player.Frame();
        }
        Up(0, c.path.back().x, c.path.back().y);
        Frames(2);
        if (c.taps) {
            ASSERT_EQ(seen.size(), 2u);
            EXPECT_EQ(seen[0], "OneFingerTap Starting " + c.path.back().ToString());
            EXPECT_EQ(seen[1], "OneFingerTap Ending " + c.path.back().ToString());
        } else {
            EXPECT_TRUE(seen.empty()) << seen.front();
        }
    }
}

TEST_F(Gestures, ATapOnTheUserInterfaceHidesTheMapTapUnlessItIsPassedOn) {
    UIBox();
    std::vector<std::string> seen;
    bool passOn = false;
    GestureMgr::RegisterListener(GestureType::UIOneFingerTap, GestureMgr::Listener::From([&](const auto& g) {
                                     seen.push_back("ui " + EnumName(g->State));
                                     if (passOn) GestureMgr::SetGestureTransmit();
                                 }));
    GestureMgr::RegisterListener(GestureType::OneFingerTap, GestureMgr::Listener::From([&](const auto& g) {
                                     seen.push_back("map " + EnumName(g->State));
                                 }));
    // A tap, then the frames that dispatch the gestures' endings.
    const auto tap = [&](float x) {
        seen.clear();
        Tap(x, 100);
        Frames(3);
        return seen;
    };
    using Seen = std::vector<std::string>;
    EXPECT_EQ(tap(50), (Seen{"ui Starting", "ui Ending"}));  // on the box
    passOn = true;
    EXPECT_EQ(tap(50), (Seen{"ui Starting", "map Starting", "ui Ending", "map Ending"}));
    passOn = false;
    EXPECT_EQ(tap(300), (Seen{"map Starting", "map Ending"}));  // off the box: only the map sees it
    // The flag set outside a dispatch lets the next dispatched gesture pass on once.
    GestureMgr::SetGestureTransmit();
    EXPECT_EQ(tap(50), (Seen{"ui Starting", "map Starting", "ui Ending", "map Ending"}));
}

TEST_F(Gestures, AControlOfTheEnginesOwnCountsAsUserInterfaceToo) {
    namespace C = Engine::UI::Controls;
    Engine::SceneObject* canvas = Engine::SceneObject::Create("canvas");
    canvas->AddComponent<C::Canvas>();
    Engine::SceneObject* panel = Engine::SceneObject::Create("panel");
    panel->GetTransform()->SetParent(canvas->GetTransform(), false);
    C::RectTransform* r = C::RectTransform::Of(panel);
    r->SetAnchorMin(Vector2(0, 0));
    r->SetAnchorMax(Vector2(0.5f, 1));  // the screen's left half
    r->SetSizeDelta(Vector2(0, 0));
    panel->AddComponent<C::Image>();
    player.Frame();  // the canvas takes the screen's size
    std::vector<std::string> seen;
    GestureMgr::RegisterListener(GestureType::UIOneFingerTap, Recorder(seen));
    Down(0, 50, 100);
    EXPECT_TRUE(TouchManager::GetTouch(0)->debugUIObj());
    Up(0, 50, 100);
    Frames(3);
    Down(0, 300, 100);
    EXPECT_FALSE(TouchManager::GetTouch(0)->debugUIObj());
    Up(0, 300, 100);
    EXPECT_EQ(seen, (std::vector<std::string>{"UIOneFingerTap Starting", "UIOneFingerTap Ending"}));
}

TEST_F(Gestures, AFrameWithATouchThatCameDownOutsideTheSafeAreaIsSkipped) {
    const Engine::Rect screen = Engine::Device::Info().safeArea;
    Engine::Device::Info().safeArea = Engine::Rect(50, 0, 350, 300);
    std::vector<std::string> seen;
    GestureMgr::RegisterListener(GestureType::OneFingerTap, Recorder(seen));
    Tap(20, 100);
    Tap(390, 100);  // inside the safe area's own rectangle, which starts at x = 50
    Engine::Device::Info().safeArea = screen;
    EXPECT_EQ(seen, std::vector<std::string>{"OneFingerTap Starting (390.00, 100.00)"});
}

TEST_F(Gestures, ListenersMayComeAndGoDuringADispatch) {
    std::vector<std::string> seen;
    GestureMgr::Listener late = GestureMgr::Listener::From([&](const auto&) { seen.push_back("late"); });
    GestureMgr::Listener self;
    self = GestureMgr::Listener::From([&](const auto&) {
        seen.push_back("self");
        GestureMgr::UnregisterListener(GestureType::OneFingerTap, self);
        GestureMgr::RegisterListener(GestureType::OneFingerTap, late);
    });
    GestureMgr::RegisterListener(GestureType::OneFingerTap, self);
    GestureMgr::RegisterListener(GestureType::OneFingerTap, self);  // once only
    Tap(100, 100);
    Frames(2);
    EXPECT_EQ(seen, (std::vector<std::string>{"self", "late"}));

    // After a restart of the recogniser every listener registers again.
    GestureMgr::DeInit();
    GestureMgr::Init();
    seen.clear();
    Tap(100, 100);
    EXPECT_TRUE(seen.empty());
}

}  // namespace
}  // namespace Korvane::Testing

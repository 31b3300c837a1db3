/*
 * Feeds touch, mouse and wheel input to a headless player and checks which UI objects it reaches
 * and what they do with it. Fed input takes effect when a frame runs: Press, Release and Tap run
 * their own, while the tests that call the feeding functions directly must run player.Frame()
 * before checking. Positions count from the top left, and Screen() flips them for the input side.
 * The fixture disposes the stage after each test, so objects added to root() do not carry over
 * into the next one.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/graph.h"
#include "engine/ui/list.h"
#include "engine/ui/window.h"
#include "ui_fixture.h"

namespace Engine::Testing {
namespace {

std::shared_ptr<UI::Graph> Box(float x, float y, float w, float h) {
    auto g = std::make_shared<UI::Graph>();
    g->SetXY(x, y);
    g->SetSize(w, h);
    g->DrawRect(0, Color(0, 0, 0, 0), Color(1, 1, 1, 1));
    return g;
}

using Listener = Delegate<void(UI::EventPtr)>;

/// Records "<event> <sender>" for every event of the listed objects.
struct Recorder {
    // Entries stand in the order the listeners ran, so comparing the whole vector checks bubbling
    // order as well as which events arrived.
    std::vector<std::string> seen;
    // The listeners keep a raw pointer to this recorder, so it must stay alive and in place while
    // watched objects can still receive touches.
    void Watch(const std::shared_ptr<UI::Object>& o) {
        for (const auto type :
             {UI::EventType::TouchBegin, UI::EventType::TouchEnd, UI::EventType::Click, UI::EventType::TouchMove})
            o->EventOf(type).Add(Listener::From([this, type](const UI::EventPtr& e) {
                // For a bubbled event, Sender() is the object whose listener is running, not the
                // one first touched: a touch on the box reaches the panel's listener as
                // "TouchBegin panel".
                seen.push_back(std::string(EnumName(type)) + " " + e->Sender()->name);
            }));
    }
};

// On the stage the panel covers 10..40, under covers 10..30 and over covers 20..40. The point (25,
// 25) lies in both boxes and goes to the one added later; making that one untouchable lets the
// touch fall through to under. An opaque panel catches what its children miss.
TEST_F(UITest, HitTestingFindsTheTopmostTouchableObject) {
    auto panel = std::make_shared<UI::Component>();
    panel->name = "panel";
    panel->SetXY(10, 10);
    panel->SetSize(30, 30);
    root()->AddChild(panel);
    auto under = panel->AddChild(Box(0, 0, 20, 20));
    auto over = panel->AddChild(Box(10, 10, 20, 20));
    EXPECT_EQ(stage().HitTest({15, 15}), under);
    EXPECT_EQ(stage().HitTest({25, 25}), over);
    EXPECT_EQ(stage().HitTest({45, 45}), nullptr);  // outside everything
    EXPECT_EQ(stage().HitTest({12, 38}), nullptr);  // inside the panel, which is not opaque
    panel->opaque = true;
    EXPECT_EQ(stage().HitTest({12, 38}), panel);
    over->SetTouchable(false);
    EXPECT_EQ(stage().HitTest({25, 25}), under);
    EXPECT_EQ(stage().HitTest({35, 35}), panel);
    under->SetVisible(false);
    EXPECT_EQ(stage().HitTest({15, 15}), panel);

    // Rotation turns the test with the object: a 20x4 bar turned 90 degrees about its left end.
    auto bar = Box(40, 10, 20, 4);
    // Turned about (40, 10), the bar covers x 36..40 and y 10..30, so (38, 25) hits it. The point
    // (55, 12) would hit only the unturned bar.
    bar->SetRotation(90);
    root()->AddChild(bar);
    EXPECT_EQ(stage().HitTest({38, 25}), bar);
    EXPECT_EQ(stage().HitTest({55, 12}), nullptr);

    // An ellipse takes touches inside its curve only.
    auto round = std::make_shared<UI::Graph>();
    round->SetXY(0, 0);
    // The curve has its centre at (4, 4) and a radius of 4. The point (0.5, 0.5) is inside the
    // bounding box but about 4.95 from the centre, so it misses.
    round->SetSize(8, 8);
    round->DrawEllipse(0, Color(), Color(1, 1, 1, 1));
    root()->AddChild(round);
    EXPECT_EQ(stage().HitTest({4, 4}), round);
    EXPECT_EQ(stage().HitTest({0.5f, 0.5f}), nullptr);
}

// The three touches go in before a single frame, so the stage has to keep their targets apart
// within one update.
TEST_F(UITest, EachFingerHasItsTouchTarget) {
    auto left = Box(0, 0, 20, 48);
    auto right = Box(40, 0, 24, 48);
    root()->AddChild(left);
    root()->AddChild(right);
    Input::FeedTouch(InputEvent::Kind::FingerDown, 1, Screen(5, 5));
    Input::FeedTouch(InputEvent::Kind::FingerDown, 2, Screen(50, 5));
    Input::FeedTouch(InputEvent::Kind::FingerDown, 3, Screen(30, 5));
    player.Frame();
    EXPECT_EQ(stage().touchTarget(1), left);
    EXPECT_EQ(stage().touchTarget(2), right);
    EXPECT_EQ(stage().touchTarget(3), nullptr);  // empty space
    EXPECT_EQ(stage().touchTarget(4), nullptr);  // no such finger
    EXPECT_TRUE(stage().IsTouchOnUI(1));

    // A finger that moves off its object keeps it as its target until it lifts.
    Input::FeedTouch(InputEvent::Kind::FingerMove, 1, Screen(30, 5));
    player.Frame();
    EXPECT_EQ(stage().touchTarget(1), left);
    Input::FeedTouch(InputEvent::Kind::FingerUp, 1, Screen(30, 5));
    player.Frame();
    // The target is read one frame after the frame that took in the lift, so nothing is claimed
    // about the lift's own frame.
    player.Frame();
    EXPECT_EQ(stage().touchTarget(1), nullptr);

    // The mouse is finger 0 when no touch has it.
    Input::Feed({InputEvent::Kind::MouseMove, 0, Screen(50, 40)});
    // No button is pressed: the mouse has a target merely by resting over an object.
    player.Frame();
    EXPECT_EQ(stage().touchTarget(0), right);
}

// Each event runs on the box before the panel, and Click comes only after TouchEnd has gone
// through both.
TEST_F(UITest, TouchesBubbleAndAClickNeedsTheTouchToEndOverItsObject) {
    auto panel = std::make_shared<UI::Component>();
    panel->name = "panel";
    panel->SetSize(64, 48);
    root()->AddChild(panel);
    auto box = panel->AddChild(Box(0, 0, 20, 20));
    box->name = "box";
    Recorder record;
    record.Watch(box);
    record.Watch(panel);
    Tap(5, 5);
    EXPECT_EQ(record.seen, (std::vector<std::string>{"TouchBegin box", "TouchBegin panel", "TouchEnd box",
                                                     "TouchEnd panel", "Click box", "Click panel"}));

    record.seen.clear();
    Press(0, 5, 5);
    Input::FeedTouch(InputEvent::Kind::FingerMove, 0, Screen(40, 40));
    player.Frame();
    // The touch began on the box, so its move and end still go there although (40, 40) is outside
    // it. The panel lies under both points, yet it gets no Click either.
    Release(0, 40, 40);
    EXPECT_EQ(record.seen, (std::vector<std::string>{"TouchBegin box", "TouchBegin panel", "TouchMove box",
                                                     "TouchMove panel", "TouchEnd box", "TouchEnd panel"}));

    // A listener that stops the event keeps it from the parent.
    record.seen.clear();
    box->onClick.Add(Listener::From([](const UI::EventPtr& e) { e->StopPropagation(); }));
    // The recorder's listener on the box still notes the click; a last entry of "Click box" shows
    // that the panel's did not run.
    Tap(5, 5);
    EXPECT_EQ(record.seen.back(), "Click box");
}

TEST_F(UITest, ButtonsShowTheirStatesToggleAndPlayTheirSound) {
    auto button = std::make_shared<UI::Button>();
    button->SetSize(20, 20);
    // The button finds its states by controller and page name, so "button" and the page names
    // below must match what it looks for.
    auto states = button->AddController("button");
    for (const char* page : {"up", "down", "over", "selectedOver"})
        states->AddPage(page);
    root()->AddChild(button);

    std::vector<std::string> sounds;
    // Both sound delegates are kept in variables because the same ones must be handed to Remove at
    // the end.
    Delegate<void(std::string)> byName = Delegate<void(std::string)>::From([&](std::string s) { sounds.push_back(s); });
    Delegate<void()> byDefault = Delegate<void()>::From([&] { sounds.push_back("(default)"); });
    UI::Button::playSoundByName().Add(byName);
    UI::Button::playDefaultSound().Add(byDefault);

    Press(0, 5, 5);
    EXPECT_EQ(states->selectedPage(), "down");
    Release(0, 5, 5);
    EXPECT_EQ(states->selectedPage(), "up");
    button->sound = "ui_click_buy";
    Tap(5, 5);
    EXPECT_EQ(sounds, (std::vector<std::string>{"(default)", "ui_click_buy"}));

    button->mode = UI::ButtonMode::Check;
    int changes = 0;
    button->onChanged.Add(Listener::From([&](const UI::EventPtr&) { ++changes; }));
    Tap(5, 5);
    EXPECT_TRUE(button->selected());
    // A selected check button stays on "down" after the release, the page an ordinary button shows
    // only while pressed.
    EXPECT_EQ(states->selectedPage(), "down");
    Tap(5, 5);
    EXPECT_FALSE(button->selected());
    EXPECT_EQ(changes, 2);

    button->mode = UI::ButtonMode::Radio;
    Tap(5, 5);
    // The first tap selects and raises the count from 2 to 3; the second changes nothing and so
    // raises no event.
    Tap(5, 5);
    EXPECT_TRUE(button->selected());  // a radio button does not unselect itself
    EXPECT_EQ(changes, 3);

    // Radio buttons tied to the pages of one controller select one another away.
    auto tabs = root()->AddController("tabs");
    tabs->AddPage("a");
    tabs->AddPage("b");
    auto second = std::make_shared<UI::Button>();
    second->mode = UI::ButtonMode::Radio;
    second->SetXY(30, 0);
    second->SetSize(20, 20);
    root()->AddChild(second);
    button->SetRelatedController(tabs, "a");
    second->SetRelatedController(tabs, "b");
    EXPECT_TRUE(button->selected());
    // The link works both ways: a tap on a button selects its page, and selecting a page in code
    // selects its button.
    Tap(35, 5);
    EXPECT_EQ(tabs->selectedPage(), "b");
    EXPECT_FALSE(button->selected());
    EXPECT_TRUE(second->selected());
    tabs->SetSelectedPage("a");
    EXPECT_TRUE(button->selected());
    EXPECT_FALSE(second->selected());

    // The sound events are static and outlive this test, while the lambdas refer to its local
    // vector. Left in place, they would write to a dead object on a later click.
    UI::Button::playSoundByName().Remove(byName);
    UI::Button::playDefaultSound().Remove(byDefault);
}

TEST_F(UITest, ModalWindowsShadeWhatLiesBelowAndComeToTheFront) {
    // Each window holds a pane and the pane holds a box. A touch hits the box, so
    // parent()->parent() of the hit object is the window.
    auto make = [](const char* name, bool modal) {
        auto pane = std::make_shared<UI::Component>();
        pane->SetSize(30, 30);
        pane->AddChild(Box(0, 0, 30, 30));
        auto window = std::make_shared<UI::Window>();
        window->name = name;
        window->modal = modal;
        window->SetContentPane(pane);
        return window;
    };
    auto back = make("back", false);
    auto dialog = make("dialog", true);
    back->Show();
    dialog->SetXY(20, 10);
    dialog->Show();
    ASSERT_TRUE(dialog->isShowing());
    const auto shade = root()->modalLayer();
    // The shade sits directly below the dialog in child order, covering the back window but not
    // the dialog.
    EXPECT_EQ(root()->GetChildIndex(shade), root()->GetChildIndex(dialog) - 1);
    EXPECT_EQ(stage().HitTest({5, 5}), shade);  // the back window cannot be touched
    EXPECT_EQ(stage().HitTest({25, 15})->parent()->parent(), dialog);

    dialog->Hide();
    EXPECT_FALSE(dialog->isShowing());
    EXPECT_EQ(shade->parent(), nullptr);
    EXPECT_EQ(stage().HitTest({5, 5})->parent()->parent(), back);

    auto front = make("front", false);
    // Placed at x 34..64, this window leaves (5, 5) free, so the tap reaches the back window
    // beneath it in the order.
    front->SetX(34);
    front->Show();
    Tap(5, 5);  // touching the back window brings it to the front
    EXPECT_EQ(root()->GetChildIndex(back), root()->numChildren() - 1);
}

TEST_F(UITest, ListsScrollByDragAndWheelAndADragIsNoClick) {
    auto list = std::make_shared<UI::List>();
    list->SetSize(20, 20);
    list->SetLineGap(2);
    root()->AddChild(list);
    for (int i = 0; i < 5; ++i) {
        auto item = Box(0, 0, 20, 10);
        item->name = "item" + std::to_string(i);
        list->AddChild(item);
    }
    // Items are 10 high with a gap of 2, so item i starts at 12 * i and five of them take 5 * 10 +
    // 4 * 2 = 58.
    EXPECT_FLOAT_EQ(list->GetChildAt(1)->y(), 12);
    EXPECT_EQ(list->contentSize(), Vector2(20, 58));
    std::vector<std::string> clicked;
    list->onClickItem.Add(Listener::From([&](const UI::EventPtr& e) { clicked.push_back(e->Initiator()->name); }));

    Tap(5, 15);
    EXPECT_EQ(clicked, std::vector<std::string>{"item1"});
    EXPECT_EQ(list->selectedIndex(), 1);

    // Dragging up by 30 scrolls down by 30; the touch that dragged clicks nothing.
    Press(0, 5, 18);
    Input::FeedTouch(InputEvent::Kind::FingerMove, 0, Screen(5, 8));
    player.Frame();
    Input::FeedTouch(InputEvent::Kind::FingerMove, 0, Screen(5, -12));
    player.Frame();
    Release(0, 5, -12);
    EXPECT_EQ(list->scrollPosition(), Vector2(0, 30));
    // Item 3 starts at 36 in the content, and scrolling by 30 puts it at 6.
    EXPECT_FLOAT_EQ(list->GetChildAt(3)->y(), 6);
    EXPECT_EQ(clicked.size(), 1u);

    // The wheel scrolls too, and scrolling stops at the content's end.
    Input::Feed({InputEvent::Kind::MouseMove, 0, Screen(5, 5)});
    Input::Feed({InputEvent::Kind::Wheel, 0, Vector2(0, -1)});
    player.Frame();
    // The furthest scroll is content less view, 58 - 20 = 38, so from 30 the wheel can add only 8.
    EXPECT_EQ(list->scrollPosition(), Vector2(0, 38));
    list->ScrollToView(0);
    EXPECT_EQ(list->scrollPosition(), Vector2(0, 0));
    EXPECT_EQ(stage().HitTest({5, 25}), nullptr);  // items past the list's edge are cut off
}

TEST_F(UITest, DisposingTheStageDisposesItsObjectsAndANewOneWorks) {
    // The test holds its own reference, so the box can still be asked about its state after the
    // stage has let it go.
    auto box = Box(0, 0, 20, 20);
    root()->AddChild(box);
    SceneObject* engineObject = stage().engineObject();
    ASSERT_NE(SceneObject::Find("Stage Camera"), nullptr);
    UI::Stage::Dispose();
    EXPECT_TRUE(box->isDisposed());
    EXPECT_EQ(box->sceneObject(), nullptr);
    EXPECT_FALSE(UI::Stage::HasInstance());
    (void)engineObject;
    player.Frame();

    int clicks = 0;
    auto again = Box(0, 0, 20, 20);
    again->onClick.Add(Listener::From([&](const UI::EventPtr&) { ++clicks; }));
    // With no stage left, root() makes a new one here.
    root()->AddChild(again);
    Tap(5, 5);
    EXPECT_EQ(clicks, 1);

    // A listener may dispose the stage whose input is running.
    again->onClick.Add(Listener::From([](const UI::EventPtr&) { UI::Stage::Dispose(); }));
    Tap(5, 5);
    EXPECT_EQ(clicks, 2);
    EXPECT_TRUE(again->isDisposed());
    again = Box(0, 0, 20, 20);
    again->onClick.Add(Listener::From([&](const UI::EventPtr&) { ++clicks; }));
    root()->AddChild(again);
    Tap(5, 5);
    EXPECT_EQ(clicks, 3);

    // Destroying the stage's engine object (as a restart does first) leaves a stage that the
    // next use replaces.
    DestroyImmediate(stage().engineObject());
    // Calling root() is the use that brings in the replacement stage, so it comes before the check
    // that the old object is disposed.
    EXPECT_NE(root(), again->parent());
    EXPECT_TRUE(again->isDisposed());
}

}  // namespace
}  // namespace Engine::Testing

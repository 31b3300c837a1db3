/*
 * Feeds touch, mouse, key, wheel, text and window events into Input and checks what the player's
 * frames make of them. Fed events wait until player.Frame() takes them in, so each test feeds
 * first, runs a frame and then reads. What Input reports holds for the frame just run, and a
 * further frame with nothing fed shows which values last and which fall back. Input is reached
 * through static calls, so the tests that change its touch switches set them back by hand.
 */
#include <gtest/gtest.h>

#include "engine/device/input.h"
#include "engine/scene/component.h"
#include "render_fixture.h"

namespace Engine::Testing {
namespace {

using Kind = InputEvent::Kind;

class InputTest : public RenderTest {
protected:
    // Lists the phases in the order of GetTouch's index. With no touches the loop does not run and
    // the result is empty, whereas asking GetTouch for a missing index throws.
    std::vector<TouchPhase> Phases() {
        std::vector<TouchPhase> phases;
        for (int32_t i = 0; i < Input::touchCount(); ++i)
            phases.push_back(Input::GetTouch(i).phase);
        return phases;
    }
};

TEST_F(InputTest, ATouchGoesThroughItsPhasesAFrameEach) {
    Input::FeedTouch(Kind::FingerDown, 3, Vector2(10, 10));
    player.Frame();
    // Asserted rather than expected: the GetTouch(0) after it would throw if no touch had arrived.
    ASSERT_EQ(Phases(), std::vector<TouchPhase>{TouchPhase::Began});
    EXPECT_EQ(Input::GetTouch(0).fingerId, 3);
    // Nothing is fed before this frame: a finger that is down and silent is reported as
    // Stationary, not dropped.
    player.Frame();
    EXPECT_EQ(Phases(), std::vector<TouchPhase>{TouchPhase::Stationary});
    Input::FeedTouch(Kind::FingerMove, 3, Vector2(14, 7));
    player.Frame();
    EXPECT_EQ(Phases(), std::vector<TouchPhase>{TouchPhase::Moved});
    // The change since the frame before: (14, 7) less (10, 10) gives (4, -3).
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(4, -3));
    Input::FeedTouch(Kind::FingerUp, 3, Vector2(14, 7));
    player.Frame();
    EXPECT_EQ(Phases(), std::vector<TouchPhase>{TouchPhase::Ended});
    // Ended is shown for one frame. In the next the touch is gone, so the count is 0 and index 0
    // is already out of range.
    player.Frame();
    EXPECT_EQ(Input::touchCount(), 0);
    EXPECT_THROW(Input::GetTouch(0), ArgumentError);
}

TEST_F(InputTest, WithMultiTouchOffASecondFingerIsNotSeen) {
    Input::SetMultiTouchEnabled(false);
    Input::FeedTouch(Kind::FingerDown, 1, Vector2(5, 5));
    Input::FeedTouch(Kind::FingerDown, 2, Vector2(9, 9));
    player.Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 1);
    // Finger 2 was ignored when it went down, so its later move and release must be ignored too
    // and must not end or move finger 1.
    Input::FeedTouch(Kind::FingerMove, 2, Vector2(8, 8));
    Input::FeedTouch(Kind::FingerUp, 2, Vector2(8, 8));
    player.Frame();
    EXPECT_EQ(Input::touchCount(), 1);
    Input::SetMultiTouchEnabled(true);
    // Finger 2 needs a new FingerDown to be seen. Finger 1 was never lifted, which makes two
    // touches.
    Input::FeedTouch(Kind::FingerDown, 2, Vector2(9, 9));
    player.Frame();
    EXPECT_EQ(Input::touchCount(), 2);
}

TEST_F(InputTest, ATapWithinOneFrameStillShowsItsBeginningAndItsEnd) {
    // Two whole taps are fed before the first frame. A touch has one phase a frame, so the four
    // events are spread over four frames and none is lost. The second tap lands one unit from the
    // first and so counts as tap 2 in both of its phases.
    Input::FeedTouch(Kind::FingerDown, 1, Vector2(5, 5));
    Input::FeedTouch(Kind::FingerUp, 1, Vector2(5, 5));
    Input::FeedTouch(Kind::FingerDown, 1, Vector2(6, 5));
    Input::FeedTouch(Kind::FingerUp, 1, Vector2(6, 5));
    const std::vector<std::pair<TouchPhase, int32_t>> expected = {
        {TouchPhase::Began, 1}, {TouchPhase::Ended, 1}, {TouchPhase::Began, 2}, {TouchPhase::Ended, 2}};
    for (const auto& [phase, taps] : expected) {
        player.Frame();
        ASSERT_EQ(Input::touchCount(), 1);
        EXPECT_EQ(Input::GetTouch(0).phase, phase);
        EXPECT_EQ(Input::GetTouch(0).tapCount, taps);
    }
}

TEST_F(InputTest, TheMouseIsFingerZeroWhenItStandsForTouches) {
    Input::SetMouseAsTouch(true);
    InputEvent down{Kind::MouseDown, 0, Vector2(20, 30)};
    Input::Feed(down);
    player.Frame();
    ASSERT_EQ(Input::touchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Mouse0));
    EXPECT_EQ(Input::mousePosition(), Vector3(20, 30, 0));
    // Unlike a press and a release, a move and a release share a frame: the phase is Ended, yet
    // the delta still holds the move, 25 - 20 = 5 across.
    Input::Feed(InputEvent{Kind::MouseMove, 0, Vector2(25, 30)});
    Input::Feed(InputEvent{Kind::MouseUp, 0, Vector2(25, 30)});
    player.Frame();
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2(5, 0));
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    Input::SetMouseAsTouch(false);
}

TEST_F(InputTest, KeysWheelAndTextLastTheirFrame) {
    Input::FeedKey(KeyCode::Escape, true);
    Input::Feed(InputEvent{Kind::Wheel, 0, Vector2(0, 2)});
    InputEvent text{Kind::Text};
    text.text = "好a";
    Input::Feed(text);
    player.Frame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 2));
    EXPECT_EQ(Input::inputString(), "好a");
    // With no new events the key still counts as held, but the press itself, the wheel and the
    // text belong to the frame that received them and are empty again.
    player.Frame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    EXPECT_EQ(Input::mouseScrollDelta(), Vector2(0, 0));
    EXPECT_EQ(Input::inputString(), "");
    Input::FeedKey(KeyCode::Escape, false);
    player.Frame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
    // In the frame that reports the release, the key no longer counts as held.
    EXPECT_FALSE(Input::anyKey());
}

TEST_F(InputTest, FocusPauseAndQuitReachThePlayer) {
    struct Watcher : Component {
        std::vector<std::string> seen;
        void OnApplicationFocus(bool focus) override { seen.push_back(focus ? "focus" : "blur"); }
        void OnApplicationPause(bool paused) override { seen.push_back(paused ? "pause" : "resume"); }
    };
    auto* watcher = SceneObject::Create("watcher")->AddComponent<Watcher>();
    InputEvent blur{Kind::Focus};
    // For focus and pause events `on` carries the new state: false here is a loss of focus, true
    // below is the start of a pause.
    blur.on = false;
    InputEvent pause{Kind::Pause};
    pause.on = true;
    Input::Feed(blur);
    Input::Feed(pause);
    player.Frame();
    EXPECT_FALSE(player.HasFocus());
    EXPECT_TRUE(player.Paused());
    // The component hears both changes within the one frame, in the order they were fed.
    EXPECT_EQ(watcher->seen, (std::vector<std::string>{"blur", "pause"}));
    // The quit waits in the queue before Run begins, so Run takes it in itself and returns 0.
    Input::Feed(InputEvent{Kind::Quit});
    EXPECT_EQ(player.Run(5), 0);
    EXPECT_TRUE(player.QuitRequested());
}

}  // namespace
}  // namespace Engine::Testing
